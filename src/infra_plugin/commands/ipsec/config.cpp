// "sk ipsec config": asks the network devices to apply one tunnel context.
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class Config final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// The usage text tells users that the context cannot be modified again until the changes have
// reached the network devices, so a following command that edits the same context may have to
// wait.
extern constexpr kit::CommandDefinition kConfig = {
    .Name = "config",
    .Description = "Request configuration of a tunnel context",
    .Usage =
        "${COMMAND_NAME} sk ipsec config CONTEXT_ID [OPTIONS]\n\n"
        "  Request configuration of a tunnel context.\n\n"
        "  This action will update the advancedConfigurationFlag on the context\n"
        "  instance and further modifications against the context will be prevented\n"
        "  until all changes can be propgated to network devices.",
    .Run = &kit::Run<Config>,
};

Status Config::Run(cmdline::Context& context) {
  // Exactly one argument is expected, and this is settled before ContextIdArgument reads it.
  if (auto count = kit::RequireArguments(context, 1); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  // The same fields fill the placeholder in both the failure and the success text.
  i18n::Fields fields{{"ContextID", *id}};
  // No question is asked first, so the request goes out as soon as the id is accepted.
  auto applied = IPSECManager.ApplyConfiguration(*id);
  if (!applied) {
    return Fail(
        kit::FailureError("Failed to enqueue configuration request for IPSec {{.ContextID}}.\n",
                          fields, applied.error()));
  }
  UI.Ok();
  // Success means only that the request was received; the devices may still be waiting for their
  // configuration.
  UI.Say(i18n::T("Configuration request received for IPSec {{.ContextID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
