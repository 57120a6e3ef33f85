#include "infra_plugin/commands/subnet/subnet.h"
#include "infra_plugin/managers/network/network_manager.h"

namespace zt::infra_plugin::commands::subnet {

Status CancelCommand::Run(cmdline::Context& context) {
  static constexpr network::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The subnet ID has to be a positive integer.",
      .question = "This will cancel the subnet: {{.ID}} and cannot be undone. Continue?",
      .done = "Subnet {{.ID}} was cancelled.",
      .failed = "Failed to cancel subnet: {{.ID}}.\n",
      .not_found = "Unable to find subnet with ID: {{.ID}}.\n",
  };
  return network::RunRemoval(context, UI, kTexts,
                             [&](std::int64_t id) { return NetworkManager.CancelSubnet(id); });
}

}  // namespace zt::infra_plugin::commands::subnet
