#include "infra_plugin/commands/securitygroup/securitygroup.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {

using namespace network;

Status EditCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, kGroupIdUsage);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ID", *id}};
  auto edited = NetworkManager.EditSecurityGroup(*id, context.String("name"),
                                                 context.String("description"));
  if (!edited) return Fail(FailureError("Failed to edit security group {{.ID}}.\n", fields, edited.error()));
  UI.Ok();
  UI.Say(i18n::T("Security group {{.ID}} is updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
