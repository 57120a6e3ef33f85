// The billing reports: "billing account-usage", "billing org-usage" and
// "billing orgs-usage-summary".
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::billing {

std::unique_ptr<Command> NewAccountUsageCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgUsageCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgsUsageSummaryCommand(SharedServices& services);

}  // namespace zt::commands::billing
