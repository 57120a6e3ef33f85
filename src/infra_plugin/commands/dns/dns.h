// The "sk dns" commands: zones and resource records through the DNS manager, and the
// import of a zone file. Each holds the UI and the manager for one run.
#pragma once

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class DNSManager;
}

namespace zt::infra_plugin::commands::dns {

#define ZT_DNS_COMMAND(Name)                                                       \
  class Name {                                                                     \
   public:                                                                         \
    Name(sdk::terminal::UI& ui, managers::DNSManager& manager)                     \
        : UI(ui), DNSManager(manager) {}                                           \
    Status Run(cmdline::Context& context);                                         \
    sdk::terminal::UI& UI;                                                         \
    managers::DNSManager& DNSManager;                                              \
  };                                                                               \
  inline Name New##Name(sdk::terminal::UI& ui, managers::DNSManager& manager) {    \
    return Name(ui, manager);                                                      \
  }

ZT_DNS_COMMAND(ImportCommand)
ZT_DNS_COMMAND(RecordAddCommand)
ZT_DNS_COMMAND(RecordEditCommand)
ZT_DNS_COMMAND(RecordListCommand)
ZT_DNS_COMMAND(RecordRemoveCommand)
ZT_DNS_COMMAND(ZoneCreateCommand)
ZT_DNS_COMMAND(ZoneDeleteCommand)
ZT_DNS_COMMAND(ZoneListCommand)
ZT_DNS_COMMAND(ZonePrintCommand)

#undef ZT_DNS_COMMAND

}  // namespace zt::infra_plugin::commands::dns
