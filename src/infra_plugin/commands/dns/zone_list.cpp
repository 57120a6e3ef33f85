#include <memory>

#include "infra_plugin/commands/dns/dns.h"
#include "infra_plugin/commands/dns/dns_common.h"
#include "infra_plugin/managers/dns/dns_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {

// Extra arguments are ignored: the command reads none.
Status ZoneListCommand::Run(cmdline::Context&) {
  auto zones = DNSManager.ListZones();
  if (!zones) return Fail(FailureError("Failed to list zones on your account.\n", {}, zones.error()));
  auto table = UI.Table({i18n::T("ID"), i18n::T("name"), i18n::T("serial"), i18n::T("updated")});
  for (const auto& zone : *zones) {
    table->Add({utils::FormatIntPointer(zone.Id), utils::FormatStringPointer(zone.Name),
                utils::FormatIntPointer(zone.Serial), utils::FormatSKTimePointer(zone.UpdateDate)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
