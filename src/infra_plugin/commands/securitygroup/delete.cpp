#include "infra_plugin/commands/securitygroup/securitygroup.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {

using namespace network;

Status DeleteCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, kGroupIdUsage);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ID", *id}};
  auto go_on = ConfirmUnlessForced(
      UI, context.Bool("force"),
      "This will delete security group {{.ID}} and cannot be undone. Continue?", fields);
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  if (auto deleted = NetworkManager.DeleteSecurityGroup(*id); !deleted) {
    return Fail(FailureError("Failed to delete security group {{.ID}}.\n", fields, deleted.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Security group {{.ID}} is deleted.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
