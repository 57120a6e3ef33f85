// "sk firewall cancel": cancels one firewall after a yes.
#include "infra_plugin/commands/firewall/firewall_command.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::firewall {
namespace {

class Cancel final : public FirewallCommand {
 public:
  using FirewallCommand::FirewallCommand;
  Status Run(cmdline::Context& context);
};

// Force is the one option here; ConfirmUnlessForced looks for it in the context.
constexpr kit::FlagDefinition kCancelFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kCancel = {
    .Name = "cancel",
    .Description = "Cancels a firewall",
    .Usage = "${COMMAND_NAME} sk firewall cancel IDENTIFIER [OPTIONS]",
    .Flags = kCancelFlags,
    .Run = &kit::Run<Cancel>,
};

using i18n::T;

// Resolves the identifier, asks, then cancels. An identifier that cannot be read ends the command
// before the question appears, and a refusal ends it with success and no request to cancel.
Status Cancel::Run(cmdline::Context& context) {
  auto id = FirewallIdArgument(context, FirewallManager);
  if (!id) return Fail(id.error());
  // Holds the argument as typed rather than the parsed number, so the messages repeat what the
  // user entered.
  i18n::Fields fields{{"ID", context.Arg(0)}};
  auto go_on = kit::ConfirmUnlessForced(
      UI, context,
      i18n::T("This action will cancel the firewall {{.ID}} from your account. Continue?", fields));
  if (!go_on) return Fail(go_on.error());
  if (!*go_on) return {};
  // The second argument picks the kind of firewall: true for a dedicated VLAN one, false for every
  // other type.
  auto cancelled = FirewallManager.CancelFirewall(id->Id, id->Type == "vlan");
  if (!cancelled) {
    // The service's exception name is searched for inside the message text, so this choice of
    // wording depends on the name staying part of that text.
    bool not_found =
        cancelled.error().message().find("Skarneth_Exception_ObjectNotFound") != std::string::npos;
    return Fail(kit::FailureError(not_found ? "Unable to find firewall with ID: {{.ID}}"
                                            : "Failed to cancel firewall: {{.ID}}",
                                  fields, cancelled.error()));
  }
  UI.Ok();
  UI.Say(T("Firewall {{.ID}} is being cancelled!", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::firewall
