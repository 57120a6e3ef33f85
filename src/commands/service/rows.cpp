#include "commands/command_row.h"

namespace zt::commands::service {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() { return {}; }

}  // namespace zt::commands::service
