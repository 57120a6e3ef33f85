/*
 * Builds exit errors from translated texts, looks up a zone's id and prepares a record's fields
 * for messages. The look-up passes its failure through FailureError and so carries exit code 2,
 * while a usage error takes the code its caller gives.
 */
#include "infra_plugin/commands/dns/dns_common.h"

#include "cmdline/app.h"
#include "infra_plugin/managers/dns/dns_manager.h"

namespace zt::infra_plugin::commands::dns {

using i18n::T;

Error UsageError(std::string_view message_id, int code) {
  return cmdline::NewExitError(T(message_id), code);
}

Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause) {
  return cmdline::NewExitError(T(message_id, fields) + cause.message(), 2);
}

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

// The test is a text search in the message, so it holds only while the message keeps this
// exception name; wording around it does not matter.
bool IsObjectNotFound(const Error& error) {
  return error.message().find("Skarneth_Exception_ObjectNotFound") != std::string::npos;
}

}  // namespace zt::infra_plugin::commands::dns
