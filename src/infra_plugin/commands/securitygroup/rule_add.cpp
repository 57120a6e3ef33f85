// "sk securitygroup rule-add": adds a rule to a security group.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

// Turns the arguments and flags into one call that adds a rule to the group named by the first
// argument. The checks run from argument count and group ID through direction and ether type to
// protocol, and the first failure ends the run with its own message. The network manager is called
// once they have passed, so a refused command line changes nothing.
class RuleAdd final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kRuleAdd = {
    .Name = "rule-add",
    .Description = "Add a security group rule to a security group",
    .Usage = "${COMMAND_NAME} sk securitygroup rule-add SECURITYGROUP_ID [OPTIONS]",
    .Flags = kRuleFlags,
    .Run = &kit::Run<RuleAdd>,
};

using namespace kit;

Status RuleAdd::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  std::string direction = context.String("direction");
  // Direction has no fallback, unlike ether type below, and is compared exactly, so "Egress" is
  // refused.
  if (direction != "egress" && direction != "ingress") {
    return Fail(UsageError("Incorrect Usage: -d|--direction has to be either egress or ingress."));
  }
  // The default replaces an absent flag, not an empty value: --ether-type "" reaches the check
  // below and is refused.
  std::string ether_type = context.IsSet("ether-type") ? context.String("ether-type") : "IPv4";
  if (ether_type != "IPv4" && ether_type != "IPv6") {
    return Fail(UsageError("Incorrect Usage: -e|--ether-type has to be either IPv4 or IPv6."));
  }
  std::int64_t port_max = context.Int64("port-max");
  std::int64_t port_min = context.Int64("port-min");
  std::string protocol = context.String("protocol");
  // A protocol is checked, and lower-cased, only for a rule with a port.
  if (port_max > 0 || port_min > 0) {
    // One bound above zero is enough: port-min 80 with port-max 0 already requires a protocol.
    if (protocol.empty()) {
      return Fail(
          UsageError("Incorrect Usage: -p|--protocal must be set when -M or -m is specified."));
    }
    // The lower-cased text is also what is sent, so "TCP" goes out as "tcp".
    protocol = toolkit::ToLowerASCII(protocol);
    if (protocol != "icmp" && protocol != "tcp" && protocol != "udp") {
      return Fail(UsageError("Incorrect Usage: Options for -p|--protocol are: icmp,tcp,udp"));
    }
  }
  // The ID fills {{.GroupID}} in both the failure and the success text, so the key must keep this
  // spelling.
  i18n::Fields fields{{"GroupID", *group_id}};
  auto added = NetworkManager.AddSecurityGroupRule(*group_id, context.String("remote-ip"),
                                                   context.Int64("remote-group"), direction,
                                                   ether_type, port_max, port_min, protocol);
  if (!added) {
    return Fail(FailureError("Failed to add rule to security group {{.GroupID}}.\n", fields,
                             added.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Rule is added to security group {{.GroupID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
