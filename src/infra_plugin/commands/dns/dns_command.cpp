/*
 * Resolves a zone name to its id and turns a record into the fields that message templates are
 * filled from. A failed look-up comes back as a finished exit error, so callers can return it
 * unchanged.
 */
#include "infra_plugin/commands/dns/dns_command.h"

#include "cmdline/app.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/managers/dns_manager.h"

namespace zt::infra_plugin::commands::dns {

using i18n::T;

Result<std::int64_t> ZoneIdFromName(managers::DNSManager& manager, const std::string& zone) {
  auto id = manager.GetZoneIdFromName(zone);
  if (!id) {
    return Fail(FailureError("Failed to get zone ID from zone name: {{.Zone}}.\n", {{"Zone", zone}},
                             id.error()));
  }
  return id;
}

// Sets all five keys even when a value is absent, so a template that names one finds it.
i18n::Fields RecordFields(const infra_api::datatypes::Dns_Domain_ResourceRecord& record) {
  return {{"ID", cells::FormatIntPointer(record.Id)},
          {"RecordType", cells::FormatStringPointer(record.Type)},
          {"Host", cells::FormatStringPointer(record.Host)},
          {"Data", cells::FormatStringPointer(record.Data)},
          {"Ttl", cells::FormatIntPointer(record.Ttl)}};
}

}  // namespace zt::infra_plugin::commands::dns
