/*
 * Runs a command behind a fixed series of checks, where the first failure is returned and the
 * later steps are skipped.
 */
#include "commands/command.h"

#include "runtime/error_kinds/errors.h"

namespace zt::commands {

runtime::command_registry::CommandMetadata GetMetadata(const CommandDefinition& definition) {
  return runtime::command_registry::Metadata(definition.Metadata);
}

Status RunCommand(const CommandDefinition& definition, Command& command, cmdline::Context& context,
                  const core_config::Reader& config) {
  // A wrong count is refused before the command's own check, which can therefore rely on the
  // argument rule.
  if (!definition.Arguments.Accepts(context.NArg()))
    return Fail(runtime::error_kinds::ErrInvalidUsage());
  if (Status checked = command.CheckBeforeRequirements(context); !checked) return checked;
  if (Status met = definition.Requirements.Check(config); !met) return met;
  return command.Run(context);
}

}  // namespace zt::commands
