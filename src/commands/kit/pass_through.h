// Commands that only check their arguments and target, then hand their words to the Cloud
// Foundry tool under the tool's own command name. A namespace lists its commands' definitions and,
// for each, the tool's command; one builder turns a row into a wrapper command.
#pragma once

#include <memory>
#include <span>

#include "commands/command.h"

namespace zt::commands::kit {

struct PassThroughRow {
  const CommandDefinition* definition;
  const char* cf_command;
  // "push": at most one argument, and a manifest named with -f must be there.
  bool checks_manifest = false;
};

// The wrapper of the row whose command has the definition's name; an old name's definition has the
// name of the command it stands for.
std::unique_ptr<Command> NewPassThroughCommand(std::span<const PassThroughRow> rows,
                                               const CommandDefinition& definition,
                                               SharedServices& services);

}  // namespace zt::commands::kit
