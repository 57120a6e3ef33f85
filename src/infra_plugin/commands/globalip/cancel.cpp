// "sk globalip cancel": cancels a global IP address, asking first unless forced.
#include "infra_plugin/commands/globalip/globalip_commands.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/commands/kit/removal.h"
#include "infra_plugin/managers/network_manager.h"

namespace zt::infra_plugin::commands::globalip {
namespace {

class Cancel final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kCancelFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kCancel = {
    .Name = "cancel",
    .Description = "Cancel a global IP",
    .Usage =
        "${COMMAND_NAME} sk globalip cancel IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "    ${COMMAND_NAME} sk globalip cancel 12345678\n"
        "\tThis command cancels IP address with ID 12345678.",
    .Flags = kCancelFlags,
    .Run = &kit::Run<Cancel>,
};

Status Cancel::Run(cmdline::Context& context) {
  // An address that is gone already is what the user asked for: its message ends with 0.
  static constexpr kit::RemovalTexts kTexts{
      .id_usage = kIdUsage,
      .question = "This will cancel the IP address: {{.ID}} and cannot be undone. Continue?",
      .done = "IP address {{.ID}} was cancelled.",
      .failed = "Failed to cancel global IP: {{.ID}}.\n",
      .not_found = "Unable to find global IP with ID: {{.ID}}.\n",
      .not_found_code = 0,
  };
  return kit::RunRemoval(context, UI, kTexts,
                         [&](std::int64_t id) { return NetworkManager.CancelGlobalIP(id); });
}

}  // namespace zt::infra_plugin::commands::globalip
