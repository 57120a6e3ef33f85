#include "commands/cf/help.h"

#include "commands/kit/cf_wrapper_command.h"
#include "commands/shared_services.h"

namespace zt::commands::cf {

std::unique_ptr<Command> NewHelpCommand(SharedServices& services) {
  command_registry::CommandMetadata metadata;
  metadata.Name = "help";
  metadata.Alias = "h";
  // The Cloud Foundry tool's own wording, left untranslated.
  metadata.Flags = {cmdline::BoolFlag("a", "All available CLI commands")};
  metadata.Namespace = "cf";
  return std::make_unique<kit::CFWrapperCommand>(
      std::move(metadata), "help",
      [&services]() -> cf_executor::Interface& { return services.Executor(); });
}

}  // namespace zt::commands::cf
