#include "commands/command_row.h"
#include "commands/root/api.h"
#include "commands/root/config.h"
#include "commands/root/info.h"
#include "commands/root/login.h"
#include "commands/root/logout.h"
#include "commands/root/regions.h"
#include "commands/root/target.h"
#include "commands/root/update.h"

namespace zt::commands::root {

// This area's rows of the core command table, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {&kApi,    &kLogin,          &kLogout, &kTarget, &kInfo,
          &kConfig, &kNetworkRegions, &kUpdate, &kRegions};
}

}  // namespace zt::commands::root
