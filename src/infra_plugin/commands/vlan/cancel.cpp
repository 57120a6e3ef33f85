#include "infra_plugin/commands/vlan/vlan.h"
#include "infra_plugin/managers/network/network_manager.h"

namespace zt::infra_plugin::commands::vlan {

Status CancelCommand::Run(cmdline::Context& context) {
  static constexpr network::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The VLAN ID has to be a positive integer.",
      .question = "This will cancel the VLAN: {{.ID}} and cannot be undone. Continue?",
      .done = "VLAN {{.ID}} was cancelled.",
      .failed = "Failed to cancel VLAN {{.ID}}.\n",
      .not_found = "Unable to find VLAN with ID {{.ID}}.\n",
  };
  return network::RunRemoval(context, UI, kTexts,
                             [&](std::int64_t id) { return NetworkManager.CancelVLAN(id); });
}

}  // namespace zt::infra_plugin::commands::vlan
