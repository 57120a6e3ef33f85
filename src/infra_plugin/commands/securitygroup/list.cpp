// "sk securitygroup list": lists the account's security groups.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/securitygroupsort.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

// Checks the sort column before the network manager is asked, so a mistyped column fails without a
// request. The groups are then fetched, sorted in place and written out as a table with one row
// per group. A failed request or an empty list ends the run before a table is made.
class List final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id,name,description,created"},
};

}  // namespace

// Its usage is its description again.
extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List security groups",
    .Usage = "List security groups",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

using namespace kit;
using i18n::T;

Status List::Run(cmdline::Context& context) {
  // Lower-casing makes the check and the choice below ignore case, so "Name" sorts like "name".
  std::string column = toolkit::ToLowerASCII(context.String("sortby"));
  // An absent flag passes and falls through to the order by ID, but a flag given with an empty
  // value is refused, since "" matches none of the names.
  if (context.IsSet("sortby") && column != "id" && column != "name" && column != "description" &&
      column != "created") {
    return Fail(
        UsageError("Incorrect Usage: Options for --sortby are: id,name,description,created"));
  }
  auto groups = NetworkManager.ListSecurityGroups();
  if (!groups) return Fail(FailureError("Failed to get security groups.\n", {}, groups.error()));
  if (groups->empty()) {
    UI.Say(T("No security groups are found."));
    return {};
  }
  // The sorters are handed the fetched list itself, because the rows below are read from that same
  // list and take their order from it.
  if (column == "name") {
    cells::Sort(cells::GroupByName(*groups));
  } else if (column == "description") {
    cells::Sort(cells::GroupByDescription(*groups));
  } else if (column == "created") {
    cells::Sort(cells::GroupByCreated(*groups));
  } else {
    cells::Sort(cells::GroupById(*groups));
  }
  auto table = UI.Table({T("ID"), T("Name"), T("Description"), T("Created")});
  for (const auto& group : *groups) {
    table->Add({cells::FormatIntPointer(group.Id), cells::FormatStringPointer(group.Name),
                cells::FormatStringPointer(group.Description),
                cells::FormatSKTimePointer(group.CreateDate)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
