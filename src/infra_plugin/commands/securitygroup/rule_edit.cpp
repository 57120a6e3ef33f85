// "sk securitygroup rule-edit": changes the given fields of a rule of a security group.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

// Sends the changes for one rule, found by a group ID and a rule ID, in a single call to the
// network manager. Direction, ether type and protocol are checked against their permitted values
// if given; absent ones skip the check, so a rule can be edited in part. The IDs are parsed before
// the flags are looked at, and the first error ends the run.
class RuleEdit final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kRuleEdit = {
    .Name = "rule-edit",
    .Description = "Edit a security group rule in a security group",
    .Usage = "${COMMAND_NAME} sk securitygroup rule-edit SECURITYGROUP_ID RULE_ID [OPTIONS]",
    .Flags = kRuleFlags,
    .Run = &kit::Run<RuleEdit>,
};

using namespace kit;

namespace {

// A given flag must hold one of the values exactly (an empty one included).
bool GivenAndOutside(const cmdline::Context& context, std::string_view flag,
                     std::initializer_list<std::string_view> values) {
  // Without this return, an edit that leaves the flag out would be compared as well and could be
  // refused.
  if (!context.IsSet(flag)) return false;
  std::string value = context.String(flag);
  for (std::string_view allowed : values) {
    if (value == allowed) return false;
  }
  return true;
}

}  // namespace

Status RuleEdit::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 2); !count) return count;
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  auto rule_id = IdArgument(context, 1, kRuleIdUsage);
  if (!rule_id) return Fail(rule_id.error());
  // No default is filled in for direction or ether type, as it would overwrite a field the user
  // left out.
  if (GivenAndOutside(context, "direction", {"egress", "ingress"})) {
    return Fail(UsageError("Incorrect Usage: -d|--direction has to be either egress or ingress."));
  }
  if (GivenAndOutside(context, "ether-type", {"IPv4", "IPv6"})) {
    return Fail(UsageError("Incorrect Usage: -e|--ether-type has to be either IPv4 or IPv6."));
  }
  // The comparison is case-sensitive and does not depend on the ports: "TCP" is refused here even
  // when no port is given.
  if (GivenAndOutside(context, "protocol", {"icmp", "tcp", "udp"})) {
    return Fail(UsageError("Incorrect Usage: Options for -p|--protocol are: icmp,tcp,udp"));
  }
  i18n::Fields fields{{"RuleId", *rule_id}, {"GroupID", *group_id}};
  // Absent flags are read through the same getters as given ones, so the manager receives plain
  // values with no mark of which were set.
  auto edited = NetworkManager.EditSecurityGroupRule(
      *group_id, *rule_id, context.String("remote-ip"), context.Int64("remote-group"),
      context.String("direction"), context.String("ether-type"), context.Int64("port-max"),
      context.Int64("port-min"), context.String("protocol"));
  if (!edited) {
    return Fail(FailureError("Failed to edit rule {{.RuleId}} in security group {{.GroupID}}.\n",
                             fields, edited.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Rule {{.RuleId}} in security group {{.GroupID}} is updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
