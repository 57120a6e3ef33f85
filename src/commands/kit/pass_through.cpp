/*
 * Finds the table row whose definition has the wanted name and builds a wrapper that runs the
 * row's tool command. The wrapper receives the executor through a callback and, for rows marked
 * for a manifest check, a usage check that looks at the -f file before counting arguments.
 */
#include "commands/kit/pass_through.h"

#include <string>

#include "commands/kit/cf_wrapper_command.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/persistor.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::kit {
namespace {

// Push takes 0 or 1 application name, and a manifest named with -f must be there.
CheckUsageFunc PushUsageCheck(SharedServices& services) {
  // The check holds the services by reference, so they must outlive the command that keeps it.
  return [&services](const cmdline::Context& context) {
    if (context.IsSet("f")) {
      const std::string path = context.String("f");
      if (!sdk::configuration::FileExists(path)) {
        services.UI().Say(
            runtime::i18n::T("The manifest file '{{.Path}}' does not exist.\n", {{"Path", path}}));
        return false;
      }
    }
    return context.NArg() <= 1;
  };
}

}  // namespace

std::unique_ptr<Command> NewPassThroughCommand(std::span<const PassThroughRow> rows,
                                               const CommandDefinition& definition,
                                               SharedServices& services) {
  for (const PassThroughRow& row : rows) {
    // Names are compared, not addresses, so a different definition with the same name still finds
    // the row; the first match wins.
    if (row.definition->Metadata.Name != definition.Metadata.Name) continue;
    return std::make_unique<CFWrapperCommand>(
        row.cf_command,
        [&services]() -> runtime::cf_executor::Interface& { return services.Executor(); },
        row.checks_manifest ? PushUsageCheck(services) : nullptr);
  }
  // No row has this name.
  return nullptr;
}

}  // namespace zt::commands::kit
