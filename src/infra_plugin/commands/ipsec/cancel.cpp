// "sk ipsec cancel": cancels one tunnel context's billing item after a yes.
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class Cancel final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Neither --immediate nor --reason is required; Run passes on whatever the context returns for
// them.
constexpr kit::FlagDefinition kCancelFlags[] = {
    {kBool, "immediate", "Cancel the IPSec immediately instead of on the billing anniversary"},
    {kString, "reason", "An optional reason for cancellation"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kCancel = {
    .Name = "cancel",
    .Description = "Cancel a IPSec VPN tunnel context",
    .Usage = "${COMMAND_NAME} sk ipsec cancel CONTEXT_ID [OPTIONS]",
    .Flags = kCancelFlags,
    .Run = &kit::Run<Cancel>,
};

using i18n::T;

Status Cancel::Run(cmdline::Context& context) {
  // The count is checked before the id is read, and its error is already a Status, so it is
  // returned as it is.
  if (auto count = kit::RequireArguments(context, 1); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ContextID", *id}};
  // There are three outcomes: an error while asking, a no, and a go-ahead, which the force flag
  // can give without a question.
  auto go_on = kit::ConfirmUnlessForced(
      UI, context,
      i18n::T("This will cancel the IPSec: {{.ContextID}} and cannot be undone. Continue?",
              fields));
  if (!go_on) return Fail(go_on.error());
  // A no is not a failure: the command ends successfully and silently, with nothing cancelled.
  if (!*go_on) return {};
  // Without --immediate the cancellation takes effect on the billing anniversary, as the flag's
  // text says.
  auto cancelled =
      IPSECManager.CancelTunnelContext(*id, context.Bool("immediate"), context.String("reason"));
  if (!cancelled) {
    // The template goes in untranslated, together with its fields and the manager's error, unlike
    // the texts passed through T.
    return Fail(
        kit::FailureError("Failed to cancel IPSec {{.ContextID}}.\n", fields, cancelled.error()));
  }
  UI.Ok();
  UI.Say(T("IPSec {{.ContextID}} is cancelled.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
