// The billing reports: "billing account-usage", "billing org-usage" and
// "billing orgs-usage-summary".
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::billing {

extern const CommandDefinition kAccountUsage;
extern const CommandDefinition kOrgUsage;
extern const CommandDefinition kOrgsUsageSummary;

}  // namespace zt::commands::billing
