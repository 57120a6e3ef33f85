// What the "sk dns" commands share: their class's base (the run's UI and DNS manager), the
// zone look-up and a record's fields; their exit errors are the kit's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cmdline/context.h"
#include "infra_api/datatypes/records/Dns_Domain_ResourceRecord.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class DNSManager;
}

namespace zt::infra_plugin::commands::dns {

using kit::FailureError;
using kit::IsObjectNotFound;
using kit::UsageError;

// A command over the run's UI and DNS manager.
class DnsCommand {
 public:
  DnsCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : UI(ui), DNSManager(*managers.DNSManager) {}

 protected:
  sdk::terminal::UI& UI;
  managers::DNSManager& DNSManager;
};

// The zone's id, or the "Failed to get zone ID from zone name" exit error.
Result<std::int64_t> ZoneIdFromName(managers::DNSManager& manager, const std::string& zone);
// ID, RecordType, Host, Data and Ttl of a record, an absent one as "-".
i18n::Fields RecordFields(const infra_api::datatypes::Dns_Domain_ResourceRecord& record);

}  // namespace zt::infra_plugin::commands::dns
