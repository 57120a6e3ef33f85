// The console report of "billing org-usage": usage regrouped across spaces and regions,
// groups in the order they are first met. Apart from the command for its benchmark.
#pragma once

#include <vector>

#include "api/models/usage.h"
#include "toolkit/time.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands::billing {

void PrintOrgUsageReport(sdk::terminal::UI& ui, const toolkit::Time& month_date,
                         const toolkit::Time& now,
                         const std::vector<api::models::OrgUsage>& usages);

}  // namespace zt::commands::billing
