/*
 * Defines the "cf help" command as a wrapper that forwards to the Cloud Foundry tool, with the
 * word "help" fixed here.
 */
#include "commands/cf/help.h"

#include "commands/kit/cf_wrapper_command.h"
#include "commands/shared_services.h"

namespace zt::commands::cf {
namespace {

std::unique_ptr<Command> MakeHelp(SharedServices& services, const CommandDefinition&) {
  // The executor is fetched when the wrapper calls the lambda, not when the command is made. The
  // services are captured by reference and must outlive the command.
  return std::make_unique<kit::CFWrapperCommand>(
      "help", [&services]() -> runtime::cf_executor::Interface& { return services.Executor(); });
}

// The Cloud Foundry tool's own wording of its flag, left untranslated.
constexpr runtime::command_registry::FlagDefinition kHelpFlags[] = {
    {.Name = "a", .Kind = cmdline::FlagKind::kBool, .Usage = "All available CLI commands"},
};

}  // namespace

constexpr CommandDefinition kHelp = {
    .Metadata = {.Namespace = "cf",
                 .Name = "help",
                 .Alias = "h",
                 .Flags = kHelpFlags,
                 .Fixed = runtime::command_registry::kFixedFlagUsages},
    .Make = &MakeHelp,
};

}  // namespace zt::commands::cf
