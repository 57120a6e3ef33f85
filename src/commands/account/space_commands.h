// The space commands that hand their words to the Cloud Foundry tool. Each builder makes a
// new wrapper over the configuration and the executor it is given; the "iam" namespace
// builds its hidden old names over wrappers of its own.
#pragma once

#include <memory>

#include "commands/kit/cf_wrapper_command.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::commands {
class Command;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::account {

std::unique_ptr<Command> NewSpace(sdk::configuration::core_config::ReadWriter& config,
                                  kit::ExecutorSource executor);
std::unique_ptr<Command> NewSpaceCreate(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor);
std::unique_ptr<Command> NewSpaceDelete(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor);
std::unique_ptr<Command> NewSpaceRename(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor);

// The executor of the shared services, asked for only when a wrapper runs.
kit::ExecutorSource SharedExecutor(SharedServices& services);

}  // namespace zt::commands::account
