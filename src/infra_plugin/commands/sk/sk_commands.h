// The two commands of "sk" itself, around the namespaces: "init" first and "help" last in
// the table. The frame answers both before any session is made (dispatch.cpp).
#pragma once

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::sk {

extern const kit::CommandDefinition kInit;  // init.cpp
extern const kit::CommandDefinition kHelp;  // help.cpp

}  // namespace zt::infra_plugin::commands::sk
