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
struct CommandSpec;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::account {

extern const CommandSpec kSpace;
extern const CommandSpec kSpaceCreate;
extern const CommandSpec kSpaceDelete;
extern const CommandSpec kSpaceRename;
extern const CommandSpec kIAMSpace;
extern const CommandSpec kIAMSpaceCreate;
extern const CommandSpec kIAMSpaceDelete;
extern const CommandSpec kIAMSpaceRename;

// The executor of the shared services, asked for only when a wrapper runs.
kit::ExecutorSource SharedExecutor(SharedServices& services);

}  // namespace zt::commands::account
