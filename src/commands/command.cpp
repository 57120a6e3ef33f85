#include "commands/command.h"

#include "runtime/error_kinds/errors.h"

namespace zt::commands {

command_registry::CommandMetadata GetMetadata(const CommandSpec& spec) {
  return command_registry::Metadata(spec.Metadata);
}

Status RunCommand(const CommandSpec& spec, Command& command, cmdline::Context& context,
                  const kit::core_config::Reader& config) {
  if (!spec.Arguments.Accepts(context.NArg())) return Fail(errors::ErrInvalidUsage());
  if (Status checked = command.CheckBeforeRequirements(context); !checked) return checked;
  if (Status met = spec.Requirements.Check(config); !met) return met;
  return command.Run(context);
}

}  // namespace zt::commands
