/*
 * Supplies the cf area's single entry for the core command table.
 */
#include "commands/cf/help.h"
#include "commands/command_row.h"

namespace zt::commands::cf {

CommandRows Rows() { return {&kHelp}; }

}  // namespace zt::commands::cf
