#include "infra_plugin/commands/dns/dns_command.h"

#include "cmdline/app.h"
#include "infra_plugin/managers/dns/dns_manager.h"
#include "infra_plugin/utils/formatters.h"

namespace zt::infra_plugin::commands::dns {

using i18n::T;

Result<std::int64_t> ZoneIdFromName(managers::DNSManager& manager, const std::string& zone) {
  auto id = manager.GetZoneIdFromName(zone);
  if (!id) {
    return Fail(FailureError("Failed to get zone ID from zone name: {{.Zone}}.\n",
                             {{"Zone", zone}}, id.error()));
  }
  return id;
}

i18n::Fields RecordFields(const infra_api::datatypes::Dns_Domain_ResourceRecord& record) {
  return {{"ID", utils::FormatIntPointer(record.Id)},
          {"RecordType", utils::FormatStringPointer(record.Type)},
          {"Host", utils::FormatStringPointer(record.Host)},
          {"Data", utils::FormatStringPointer(record.Data)},
          {"Ttl", utils::FormatIntPointer(record.Ttl)}};
}

}  // namespace zt::infra_plugin::commands::dns
