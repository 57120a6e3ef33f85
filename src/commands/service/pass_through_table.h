// The service namespace's pass-through commands as data, in table order.
#pragma once

#include "commands/command.h"

namespace zt::commands::service {

// These declarations give the constants external linkage. A constexpr variable at namespace scope
// is otherwise internal to its own source file, and Rows() could not take its address. The source
// file must therefore include this header before defining them.
extern const CommandDefinition kOfferings;
extern const CommandDefinition kList;
extern const CommandDefinition kShow;
extern const CommandDefinition kCreate;
extern const CommandDefinition kUpdate;
extern const CommandDefinition kDelete;
extern const CommandDefinition kRename;
extern const CommandDefinition kBind;
extern const CommandDefinition kUnbind;
extern const CommandDefinition kKeyCreate;
extern const CommandDefinition kKeyDelete;
extern const CommandDefinition kKeys;
extern const CommandDefinition kKeyShow;
extern const CommandDefinition kUserProvidedCreate;
extern const CommandDefinition kUserProvidedUpdate;

}  // namespace zt::commands::service
