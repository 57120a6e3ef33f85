// The hidden old "iam" names of the space commands: each builder makes a new account
// wrapper over the configuration and executor given and forwards to it.
#pragma once

#include <memory>

#include "commands/kit/cf_wrapper_command.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::commands {
class Command;
}

namespace zt::commands::iam {

std::unique_ptr<Command> NewSpace(sdk::configuration::core_config::ReadWriter& config,
                                  kit::ExecutorSource executor);
std::unique_ptr<Command> NewSpaceCreate(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor);
std::unique_ptr<Command> NewSpaceDelete(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor);
std::unique_ptr<Command> NewSpaceRename(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor);

}  // namespace zt::commands::iam
