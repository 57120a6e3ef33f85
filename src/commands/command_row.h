// The core command table's rows are the commands' definitions (commands/command.h). Each command
// area lists its own in `src/commands/<area>/rows.cpp`; the table collects every area's rows
// and orders them by position.
#pragma once

#include <vector>

#include "commands/command.h"

namespace zt::commands {

using CommandRows = std::vector<const CommandDefinition*>;

// The rows of every area, ordered by position.
CommandRows CoreRows();

// Each area's own rows, in any order (src/commands/<area>/rows.cpp).
namespace root {
CommandRows Rows();
}
namespace account {
CommandRows Rows();
}
namespace app {
CommandRows Rows();
}
namespace billing {
CommandRows Rows();
}
namespace catalog {
CommandRows Rows();
}
namespace cf {
CommandRows Rows();
}
namespace iam {
CommandRows Rows();
}
namespace plugin {
CommandRows Rows();
}
namespace resource {
CommandRows Rows();
}
namespace service {
CommandRows Rows();
}

}  // namespace zt::commands
