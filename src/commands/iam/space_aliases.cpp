/*
 * Lets the account space commands answer under their old "iam" names too. Each builder moves the
 * executor it was given into a newly made account command, then passes that command to one shared
 * helper, which gives it to a deprecated-command wrapper. No space logic lives here, so a change
 * to what a command does belongs in the account builders.
 */
#include "commands/iam/space_aliases.h"

#include <utility>

#include "commands/account/space_commands.h"
#include "commands/kit/deprecated_command.h"

namespace zt::commands::iam {
namespace {

// Ownership of the replacement passes to the wrapper. The names given here are string literals, so
// the pointer stays valid however long the wrapper lives.
std::unique_ptr<Command> OldName(const char* name, std::unique_ptr<Command> replacement) {
  return std::make_unique<kit::DeprecatedCommand>("iam", name, "", std::move(replacement));
}

}  // namespace

std::unique_ptr<Command> NewSpace(sdk::configuration::core_config::ReadWriter& config,
                                  kit::ExecutorSource executor) {
  return OldName("space", account::NewSpace(config, std::move(executor)));
}

std::unique_ptr<Command> NewSpaceCreate(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor) {
  return OldName("space-create", account::NewSpaceCreate(config, std::move(executor)));
}

std::unique_ptr<Command> NewSpaceDelete(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor) {
  return OldName("space-delete", account::NewSpaceDelete(config, std::move(executor)));
}

std::unique_ptr<Command> NewSpaceRename(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor) {
  return OldName("space-rename", account::NewSpaceRename(config, std::move(executor)));
}

}  // namespace zt::commands::iam
