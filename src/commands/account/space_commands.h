// The space commands that hand their words to the Cloud Foundry tool, and their hidden old
// names in "iam".
#pragma once

#include <memory>

#include "commands/kit/cf_wrapper_command.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::commands {
class Command;
struct CommandDefinition;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::account {

extern const CommandDefinition kSpace;
extern const CommandDefinition kSpaceCreate;
extern const CommandDefinition kSpaceDelete;
extern const CommandDefinition kSpaceRename;
extern const CommandDefinition kIAMSpace;
extern const CommandDefinition kIAMSpaceCreate;
extern const CommandDefinition kIAMSpaceDelete;
extern const CommandDefinition kIAMSpaceRename;

// The executor of the shared services, asked for only when a wrapper runs.
kit::ExecutorSource SharedExecutor(SharedServices& services);

}  // namespace zt::commands::account
