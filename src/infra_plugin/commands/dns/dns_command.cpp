#include "infra_plugin/commands/dns/dns_command.h"

#include "cmdline/app.h"
#include "infra_plugin/managers/dns/dns_manager.h"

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
  i18n::Fields fields;
  if (record.Id) fields["ID"] = *record.Id;
  if (record.Type) fields["RecordType"] = *record.Type;
  if (record.Host) fields["Host"] = *record.Host;
  if (record.Data) fields["Data"] = *record.Data;
  if (record.Ttl) fields["Ttl"] = *record.Ttl;
  return fields;
}

}  // namespace zt::infra_plugin::commands::dns
