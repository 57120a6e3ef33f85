// "sk securitygroup rule-list": lists the rules of a security group.
#include "infra_api/datatypes/records/Network_SecurityGroup_Rule.h"
#include "infra_plugin/cells/securitygroupsort.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

// Resolves the group ID and the sort column first, then fetches the group's rules, sorts them in
// place and prints them. The column table pairs a name with a function pointer, so Run can pick
// the order before the request and apply it once the list is known to be non-empty. An unknown
// column therefore fails without a request.
class RuleList final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The names in this text are the keys of kRuleColumns below; a column added to one must be added
// to the other, or the help and the check disagree.
constexpr kit::FlagDefinition kRuleListFlags[] = {
    {kString, "sortby",
     "Column to sort by, options are: "
     "id,remoteIp,remoteGroupId,direction,ethertype,portRangeMin,portRangeMax,protocol"},
};

}  // namespace

extern constexpr kit::CommandDefinition kRuleList = {
    .Name = "rule-list",
    .Description = "List security group rules",
    .Usage = "${COMMAND_NAME} sk securitygroup rule-list SECURITYGROUP_ID [OPTIONS]",
    .Flags = kRuleListFlags,
    .Run = &kit::Run<RuleList>,
};

using namespace kit;
using i18n::T;
using Rules = std::vector<infra_api::datatypes::Network_SecurityGroup_Rule>;

namespace {

using RuleOrder = void (*)(Rules&);

// Gives the sort order types one common signature, so that they can sit in a single table as plain
// function pointers. The order object wraps the caller's list, which ends up sorted itself.
template <class Order>
void SortBy(Rules& rules) {
  cells::Sort(Order(rules));
}

// The sort columns in their order, each with its sort order.
struct RuleColumn {
  std::string_view name;
  RuleOrder order;
};
// Names are matched exactly, case included: "remoteIp" is found, "remoteip" is not.
constexpr RuleColumn kRuleColumns[] = {
    {"id", SortBy<cells::RuleById>},
    {"remoteIp", SortBy<cells::RuleByRemoteIp>},
    {"remoteGroupId", SortBy<cells::RuleByRemoteGroupId>},
    {"direction", SortBy<cells::RuleByDirection>},
    {"ethertype", SortBy<cells::RuleByEtherType>},
    {"portRangeMin", SortBy<cells::RuleByMinPort>},
    {"portRangeMax", SortBy<cells::RuleByMaxPort>},
    {"protocol", SortBy<cells::RuleByProtocol>},
};

}  // namespace

Status RuleList::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  std::string column = context.String("sortby");
  // Stays in force when --sortby is absent or empty; a name that is found replaces it.
  RuleOrder order = SortBy<cells::RuleById>;
  if (!column.empty()) {
    const RuleColumn* found = nullptr;
    for (const RuleColumn& candidate : kRuleColumns) {
      if (candidate.name == column) found = &candidate;
    }
    if (found == nullptr) {
      return Fail(UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                             {{"Column", column}}));
    }
    order = found->order;
  }
  i18n::Fields fields{{"GroupID", *group_id}};
  auto rules = NetworkManager.ListSecurityGroupRules(*group_id);
  if (!rules) {
    return Fail(FailureError("Failed to get rules of security group {{.GroupID}}.\n", fields,
                             rules.error()));
  }
  if (rules->empty()) {
    UI.Say(T("No rules are found for security group {{.GroupID}}.", fields));
    return {};
  }
  order(*rules);
  auto table = UI.Table(RuleHeaders());
  for (const auto& rule : *rules) table->Add(RuleRow(rule));
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
