#include "infra_plugin/commands/securitygroup/securitygroup.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {

using namespace network;

Status RuleRemoveCommand::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 2); !count) return count;
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  auto rule_id = IdArgument(context, 1, kRuleIdUsage);
  if (!rule_id) return Fail(rule_id.error());
  // The question names the group "GroupId", the other texts "GroupID".
  i18n::Fields fields{{"RuleId", *rule_id}, {"GroupID", *group_id}, {"GroupId", *group_id}};
  auto go_on = ConfirmUnlessForced(
      UI, context.Bool("force"),
      i18n::T("This will remove rule {{.RuleId}} in security group {{.GroupId}} and cannot be "
              "undone. Continue?",
              fields));
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  if (auto removed = NetworkManager.RemoveSecurityGroupRule(*group_id, *rule_id); !removed) {
    return Fail(FailureError("Failed to remove rule {{.RuleId}} in security group {{.GroupID}}.\n",
                             fields, removed.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Rule {{.RuleId}} in security group {{.GroupID}} is removed.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
