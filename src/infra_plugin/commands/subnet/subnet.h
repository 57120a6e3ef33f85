// The "sk subnet" commands: order, cancel, show, list and look up subnets and addresses,
// through the network manager.
#pragma once

#include "infra_plugin/commands/network/network_common.h"

namespace zt::infra_plugin::commands::subnet {

ZT_NETWORK_COMMAND(CancelCommand)
ZT_NETWORK_COMMAND(CreateCommand)
ZT_NETWORK_COMMAND(DetailCommand)
ZT_NETWORK_COMMAND(ListCommand)
ZT_NETWORK_COMMAND(LookupCommand)

}  // namespace zt::infra_plugin::commands::subnet
