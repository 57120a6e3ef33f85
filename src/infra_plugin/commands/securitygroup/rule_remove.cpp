// "sk securitygroup rule-remove": removes a rule from a security group, asking first unless
// forced.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

// Deletes one rule of one group after a confirmation. Both IDs are parsed before the question, so
// a bad argument is reported without asking. Declining ends the run as a success with nothing
// sent, while a failing prompt is an error; the network manager is called once the confirmation
// step has let the run go on.
class RuleRemove final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kRuleRemoveFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kRuleRemove = {
    .Name = "rule-remove",
    .Description = "Remove a rule from a security group",
    .Usage = "${COMMAND_NAME} sk securitygroup rule-remove SECURITYGROUP_ID RULE_ID [OPTIONS]",
    .Flags = kRuleRemoveFlags,
    .Run = &kit::Run<RuleRemove>,
};

using namespace kit;

Status RuleRemove::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 2); !count) return count;
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  auto rule_id = IdArgument(context, 1, kRuleIdUsage);
  if (!rule_id) return Fail(rule_id.error());
  // The question names the group "GroupId", the other texts "GroupID".
  i18n::Fields fields{{"RuleId", *rule_id}, {"GroupID", *group_id}, {"GroupId", *group_id}};
  auto go_on = ConfirmUnlessForced(
      UI, context,
      i18n::T("This will remove rule {{.RuleId}} in security group {{.GroupId}} and cannot be "
              "undone. Continue?",
              fields));
  // Two levels are tested: the outer result tells whether the confirmation step worked, the inner
  // bool whether to go on. The outer one must come first, since the inner value can be read only
  // when it holds. An answer of no returns an empty Status, which counts as success.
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
