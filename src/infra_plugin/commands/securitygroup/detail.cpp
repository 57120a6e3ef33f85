// "sk securitygroup detail": shows a security group with its rules and the servers bound to it.
#include <sstream>

#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_api/datatypes/records/Virtual_Network_SecurityGroup_NetworkComponentBinding.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/tables.h"
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

class Detail final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// Flags is not named, so it keeps its default value: the command defines no flags of its own.
extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "Get details about a security group",
    .Usage = "${COMMAND_NAME} sk securitygroup detail SECURITYGROUP_ID [OPTIONS]",
    .Run = &kit::Run<Detail>,
};

using namespace kit;
using i18n::T;

Status Detail::Run(cmdline::Context& context) {
  // RequireArguments already yields a Status and is returned as it is, while the errors of the
  // calls below have to be wrapped with Fail.
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, kGroupIdUsage);
  if (!id) return Fail(id.error());
  auto group = NetworkManager.GetSecurityGroup(*id, "");
  if (!group) {
    return Fail(
        FailureError("Failed to get security group {{.ID}}.\n", {{"ID", *id}}, group.error()));
  }
  // The rules are rendered as a complete table into a string, because that whole table becomes the
  // text of a single cell in the outer one.
  std::ostringstream rules;
  sdk::terminal::PrintableTable rule_table(rules, RuleHeaders());
  // RuleRow and RuleHeaders must agree on the number and order of columns.
  for (const auto& rule : group->Rules) rule_table.Add(RuleRow(rule));
  rule_table.Print();

  std::vector<std::vector<std::string>> servers;
  for (const auto& binding : group->NetworkComponentBindings) {
    // A binding may lack its component or the component its server; both are dereferenced below,
    // so such a binding is skipped. Of three bindings with one lacking a server, two rows are
    // shown.
    if (!binding.NetworkComponent || !binding.NetworkComponent->Guest) continue;
    const auto& guest = *binding.NetworkComponent->Guest;
    // The variable has the same name as the cells namespace. That works because a name before ::
    // is looked up among namespaces and types only, so cells::FormatIntPointer still finds the
    // namespace.
    InterfaceCells cells = Interface(*binding.NetworkComponent);
    servers.push_back({cells::FormatIntPointer(guest.Id),
                       cells::FormatStringPointer(guest.Hostname), cells.Label, cells.Address});
  }

  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("ID"), cells::FormatIntPointer(group->Id)});
  table->Add({T("Name"), cells::FormatStringPointer(group->Name)});
  table->Add({T("Description"), cells::FormatStringPointer(group->Description)});
  table->Add({T("Rules"), rules.str()});
  // Each row in servers was built in the order of these four headers; change both together. With
  // no usable binding the rows are empty.
  table->Add({T("Servers"), TableText({"ID", "Hostname", "Interface", "IP address"}, servers)});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::securitygroup
