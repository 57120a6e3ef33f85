#include "infra_plugin/commands/dns/dns_command.h"

#include "cmdline/app.h"
#include "infra_plugin/kit/formatters.h"
#include "infra_plugin/managers/dns_manager.h"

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
  return {{"ID", infra_plugin::kit::FormatIntPointer(record.Id)},
          {"RecordType", infra_plugin::kit::FormatStringPointer(record.Type)},
          {"Host", infra_plugin::kit::FormatStringPointer(record.Host)},
          {"Data", infra_plugin::kit::FormatStringPointer(record.Data)},
          {"Ttl", infra_plugin::kit::FormatIntPointer(record.Ttl)}};
}

}  // namespace zt::infra_plugin::commands::dns
