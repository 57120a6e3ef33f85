// The "sk cdn" commands: the account's content delivery network accounts, their origins and
// edge content, through the CDN manager. Each holds the UI and the manager for one run.
#pragma once

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class CDNManager;
}

namespace zt::infra_plugin::commands::cdn {

#define ZT_CDN_COMMAND(Name)                                                    \
  class Name {                                                                  \
   public:                                                                      \
    Name(sdk::terminal::UI& ui, managers::CDNManager& manager)                  \
        : UI(ui), CDNManager(manager) {}                                        \
    Status Run(cmdline::Context& context);                                      \
    sdk::terminal::UI& UI;                                                      \
    managers::CDNManager& CDNManager;                                           \
  };                                                                            \
  inline Name New##Name(sdk::terminal::UI& ui, managers::CDNManager& manager) { \
    return Name(ui, manager);                                                   \
  }

ZT_CDN_COMMAND(CancelCommand)
ZT_CDN_COMMAND(DetailCommand)
ZT_CDN_COMMAND(ListCommand)
ZT_CDN_COMMAND(LoadCommand)
ZT_CDN_COMMAND(OptionsCommand)
ZT_CDN_COMMAND(OrderCommand)
ZT_CDN_COMMAND(AddOriginCommand)
ZT_CDN_COMMAND(ListOriginCommand)
ZT_CDN_COMMAND(RemoveOriginCommand)
ZT_CDN_COMMAND(PurgeCommand)

#undef ZT_CDN_COMMAND

}  // namespace zt::infra_plugin::commands::cdn
