// "sk subnet cancel": cancels a subnet, asking first unless forced.
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/commands/kit/removal.h"
#include "infra_plugin/managers/network_manager.h"

namespace zt::infra_plugin::commands::subnet {
namespace {

// Inherits the base constructors, so kit::Run<Cancel> can serve as the plain function in the
// definition's Run field while the UI and NetworkManager used below come from the base class.
class Cancel final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kCancelFlags[] = {kit::kForceFlag};

}  // namespace

// A constexpr object at namespace scope has internal linkage by default; extern gives it external
// linkage, which the command table in command_rows.cpp needs to link against it.
extern constexpr kit::CommandDefinition kCancel = {
    .Name = "cancel",
    .Description = "Cancel a subnet",
    .Usage =
        "${COMMAND_NAME} sk subnet cancel IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk subnet cancel 12345678 -f\n"
        "   This command cancels subnet with ID 12345678 without asking for confirmation.",
    .Flags = kCancelFlags,
    .Run = &kit::Run<Cancel>,
};

Status Cancel::Run(cmdline::Context& context) {
  static constexpr kit::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The subnet ID has to be a positive integer.",
      .question = "This will cancel the subnet: {{.ID}} and cannot be undone. Continue?",
      .done = "Subnet {{.ID}} was cancelled.",
      .failed = "Failed to cancel subnet: {{.ID}}.\n",
      .not_found = "Unable to find subnet with ID: {{.ID}}.\n",
  };
  // The removal flow is shared; only the texts and this call are specific to subnets. The lambda
  // captures by reference, so it is meant to be used while this Run is still on the stack.
  return kit::RunRemoval(context, UI, kTexts,
                         [&](std::int64_t id) { return NetworkManager.CancelSubnet(id); });
}

}  // namespace zt::infra_plugin::commands::subnet
