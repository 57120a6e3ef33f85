// The IDENTIFIER argument of cancel, detail and edit.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/managers/firewall/firewall_manager.h"

namespace zt::infra_plugin::commands::firewall {

// Exactly one argument that ParseFirewallID reads, or the usage exit error.
Result<managers::FirewallID> FirewallIdArgument(const cmdline::Context& context,
                                                managers::FirewallManager& manager);

}  // namespace zt::infra_plugin::commands::firewall
