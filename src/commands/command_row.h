// A row of the core command table: its fixed position in the table and how its command
// object is made. Each command area lists its own rows in `src/commands/<area>/rows.cpp`;
// the table collects every area's rows and orders them by position.
#pragma once

#include <memory>
#include <vector>

#include "commands/command.h"

namespace zt::commands {

class SharedServices;

struct CommandRow {
  // 1-based place in the core command table; it decides lookup and registration order.
  int position = 0;
  // Makes the row's object. Objects keep the services they are given by reference and ask
  // SharedServices for clients and repositories only when they run, so a run that uses no
  // network builds none.
  std::unique_ptr<Command> (*make)(SharedServices& services) = nullptr;
};

using CommandRows = std::vector<CommandRow>;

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
namespace network {
CommandRows Rows();
}
namespace plugin {
CommandRows Rows();
}
namespace resource {
CommandRows Rows();
}
namespace security {
CommandRows Rows();
}
namespace service {
CommandRows Rows();
}

}  // namespace zt::commands
