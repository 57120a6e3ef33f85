#include "commands/billing/commands.h"
#include "commands/command_row.h"

namespace zt::commands::billing {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {
      &kAccountUsage,
      &kOrgUsage,
      &kOrgsUsageSummary,
  };
}

}  // namespace zt::commands::billing
