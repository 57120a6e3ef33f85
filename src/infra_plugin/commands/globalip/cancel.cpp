#include "infra_plugin/commands/globalip/globalip.h"
#include "infra_plugin/managers/network/network_manager.h"

namespace zt::infra_plugin::commands::globalip {

Status CancelCommand::Run(cmdline::Context& context) {
  // An address that is gone already is what the user asked for: its message ends with 0.
  static constexpr network::RemovalTexts kTexts{
      .id_usage = kIdUsage,
      .question = "This will cancel the IP address: {{.ID}} and cannot be undone. Continue?",
      .done = "IP address {{.ID}} was cancelled.",
      .failed = "Failed to cancel global IP: {{.ID}}.\n",
      .not_found = "Unable to find global IP with ID: {{.ID}}.\n",
      .not_found_code = 0,
  };
  return network::RunRemoval(context, UI, kTexts,
                             [&](std::int64_t id) { return NetworkManager.CancelGlobalIP(id); });
}

}  // namespace zt::infra_plugin::commands::globalip
