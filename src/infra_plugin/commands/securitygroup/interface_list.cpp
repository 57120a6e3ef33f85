// "sk securitygroup interface-list": lists the interfaces bound to a security group.
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_api/datatypes/records/Virtual_Network_SecurityGroup_NetworkComponentBinding.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/securitygroupsort.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

class InterfaceList final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The three names listed here are the ones Run compares against; keep the two in step.
constexpr kit::FlagDefinition kInterfaceListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id,virtualServerId,hostname"},
};

}  // namespace

extern constexpr kit::CommandDefinition kInterfaceList = {
    .Name = "interface-list",
    .Description = "List interfaces associated with security group",
    .Usage = "${COMMAND_NAME} sk securitygroup interface-list SECURITYGROUP_ID [OPTIONS]",
    .Flags = kInterfaceListFlags,
    .Run = &kit::Run<InterfaceList>,
};

using namespace kit;
using i18n::T;

// Validates, fetches the group, sorts its bindings and prints one row for each complete binding.
Status InterfaceList::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto group_id = IdArgument(context, 0, kGroupIdUsage);
  if (!group_id) return Fail(group_id.error());
  std::string column = context.String("sortby");
  // Checked before the request, so an unsupported column costs no call, unlike in sshkey-list. The
  // comparison is exact: "hostname" passes, "Hostname" does not. A column added here also needs a
  // branch below, or it would be sorted by interface id.
  if (!column.empty() && column != "id" && column != "virtualServerId" && column != "hostname") {
    return Fail(UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                           {{"Column", column}}));
  }
  i18n::Fields fields{{"GroupID", *group_id}};
  auto group = NetworkManager.GetSecurityGroup(*group_id, "");
  if (!group)
    return Fail(
        FailureError("Failed to get security group {{.GroupID}}.\n", fields, group.error()));
  // A reference into group, so sorting reorders the fetched record itself without copying the
  // bindings.
  auto& bindings = group->NetworkComponentBindings;
  // An unbound group is a success with a message in place of a table.
  if (bindings.empty()) {
    UI.Say(T("No interfaces are binded to security group {{.GroupID}}.", fields));
    return {};
  }
  if (column == "virtualServerId") {
    cells::Sort(cells::InterfaceByVSId(bindings));
  } else if (column == "hostname") {
    cells::Sort(cells::InterfaceByVSHost(bindings));
  } else {
    // Takes both "id" and no --sortby at all, so the list is sorted in either case.
    cells::Sort(cells::InterfaceByInterfaceId(bindings));
  }
  auto table = UI.Table({T("ID"), T("Server ID"), T("Hostname"), T("Interface"), T("IP address")});
  for (const auto& binding : bindings) {
    // The lines below dereference the component and its server, so incomplete bindings are left
    // out. Sorting has already run over them, and they count as bindings in the empty check: a
    // group with a single incomplete binding prints a table without rows.
    if (!binding.NetworkComponent || !binding.NetworkComponent->Guest) continue;
    const auto& component = *binding.NetworkComponent;
    // The variable shares its name with the cells namespace; before :: only namespaces and types
    // are considered, so the formatter calls still resolve.
    InterfaceCells cells = Interface(component);
    // The first column is the network component's id, the value that -n of interface-add and
    // interface-remove takes, and not the id of the binding or the server.
    table->Add({cells::FormatIntPointer(component.Id), cells::FormatIntPointer(component.Guest->Id),
                cells::FormatStringPointer(component.Guest->Hostname), cells.Label, cells.Address});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
