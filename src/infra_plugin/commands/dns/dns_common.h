// Steps the "sk dns" commands share: their exit errors and the zone look-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "infra_api/datatypes/records/Dns_Domain_ResourceRecord.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {
class DNSManager;
}

namespace zt::infra_plugin::commands::dns {

// "Incorrect Usage: ..." with exit code 1 (or `code`).
Error UsageError(std::string_view message_id, int code = 1);
// The translated sentence (ending in a line break) followed by the error's text, code 2.
Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause);
// The zone's id, or the "Failed to get zone ID from zone name" exit error.
Result<std::int64_t> ZoneIdFromName(managers::DNSManager& manager, const std::string& zone);
// ID, RecordType, Host, Data and Ttl of a record, each only when present.
i18n::Fields RecordFields(const infra_api::datatypes::Dns_Domain_ResourceRecord& record);
// The API reported the object as not found.
bool IsObjectNotFound(const Error& error);

}  // namespace zt::infra_plugin::commands::dns
