// The "sk cdn" commands: the account's content delivery network accounts, their origins and
// edge content, through the CDN manager. Each holds the UI and the manager for one run.
#pragma once

#include "infra_plugin/commands/command_record.h"

namespace zt::infra_plugin::managers {
class CDNManager;
}

namespace zt::infra_plugin::commands::cdn {

ZT_MANAGER_COMMAND(CancelCommand, CDNManager)
ZT_MANAGER_COMMAND(DetailCommand, CDNManager)
ZT_MANAGER_COMMAND(ListCommand, CDNManager)
ZT_MANAGER_COMMAND(LoadCommand, CDNManager)
ZT_MANAGER_COMMAND(OptionsCommand, CDNManager)
ZT_MANAGER_COMMAND(OrderCommand, CDNManager)
ZT_MANAGER_COMMAND(AddOriginCommand, CDNManager)
ZT_MANAGER_COMMAND(ListOriginCommand, CDNManager)
ZT_MANAGER_COMMAND(RemoveOriginCommand, CDNManager)
ZT_MANAGER_COMMAND(PurgeCommand, CDNManager)

}  // namespace zt::infra_plugin::commands::cdn
