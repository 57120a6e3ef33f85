// "sk vlan cancel": cancels a VLAN, asking first unless forced.
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/commands/kit/removal.h"
#include "infra_plugin/managers/network_manager.h"

namespace zt::infra_plugin::commands::vlan {
namespace {

// Unnamed-namespace class, reached from outside only through the .Run pointer in kCancel.
class Cancel final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kCancelFlags[] = {kit::kForceFlag};

}  // namespace

// A constexpr variable has internal linkage by default; extern makes this one visible to the
// command table in command_rows.cpp, which declares it by name.
extern constexpr kit::CommandDefinition kCancel = {
    .Name = "cancel",
    .Description = "Cancel a VLAN",
    .Usage =
        "${COMMAND_NAME} sk vlan cancel IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vlan cancel 12345678 -f\n"
        "   This command cancels VLAN with ID 12345678 without asking for confirmation.",
    .Flags = kCancelFlags,
    .Run = &kit::Run<Cancel>,
};

Status Cancel::Run(cmdline::Context& context) {
  // Each text fills its {{.ID}} field from the VLAN id, except id_usage, which is for an argument
  // that gives no valid id.
  static constexpr kit::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The VLAN ID has to be a positive integer.",
      .question = "This will cancel the VLAN: {{.ID}} and cannot be undone. Continue?",
      .done = "VLAN {{.ID}} was cancelled.",
      .failed = "Failed to cancel VLAN {{.ID}}.\n",
      .not_found = "Unable to find VLAN with ID {{.ID}}.\n",
  };
  // RunRemoval drives the command; the lambda adds the one VLAN-specific step and captures this to
  // reach NetworkManager.
  return kit::RunRemoval(context, UI, kTexts,
                         [&](std::int64_t id) { return NetworkManager.CancelVLAN(id); });
}

}  // namespace zt::infra_plugin::commands::vlan
