// "sk dns zone-list": the zones of the account.
#include <memory>

#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/managers/dns_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {
namespace {

// Prints the zones of the account as a table. Run makes one call to the DNS manager, with no
// filter or argument, and turns each zone it returns into a row. If the call fails, the error is
// returned before any table is made.
class ZoneList final : public DnsCommand {
 public:
  using DnsCommand::DnsCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kZoneList = {
    .Name = "zone-list",
    .Description = "List all zones on your account",
    .Usage =
        "${COMMAND_NAME} sk dns zone-list \n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk dns zone-list\n"
        "   This command lists all zones under current account.",
    .Run = &kit::Run<ZoneList>,
};

// Extra arguments are ignored: the command reads none.
Status ZoneList::Run(cmdline::Context&) {
  auto zones = DNSManager.ListZones();
  if (!zones)
    return Fail(FailureError("Failed to list zones on your account.\n", {}, zones.error()));
  // The cells added below follow this column order, so a column added or moved here needs the same
  // change in the loop. With no zones the table is still printed, without rows.
  auto table = UI.Table({i18n::T("ID"), i18n::T("name"), i18n::T("serial"), i18n::T("updated")});
  for (const auto& zone : *zones) {
    table->Add({cells::FormatIntPointer(zone.Id), cells::FormatStringPointer(zone.Name),
                cells::FormatIntPointer(zone.Serial), cells::FormatSKTimePointer(zone.UpdateDate)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
