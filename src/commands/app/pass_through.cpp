/*
 * Turns a row of data into a command that wraps a Cloud Foundry one. The row's texts become
 * metadata, its argument rule a usage check and its need a requirements check, and all of these go
 * into one CFWrapperCommand. The checks and the executor are handed over as functions that reach
 * the shared services when called, so the services must outlive every command built here.
 */
#include "commands/app/pass_through.h"

#include <string>

#include "commands/kit/cf_wrapper_command.h"
#include "commands/kit/requirements.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/config_helpers/persistor.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::app {
namespace {

cmdline::Flag MakeFlag(const PassThroughFlag& flag) {
  cmdline::Flag made;
  made.kind = flag.kind;
  made.name = flag.name;
  made.usage = i18n::T(flag.help);
  return made;
}

// The cases cover every enumerator; the empty set at the end is left for a value outside them.
kit::Requirements RequirementsFor(Need need) {
  switch (need) {
    case Need::kLoggedIn:
      return {.IsLoggedIn = true};
    case Need::kOrgTargeted:
      return {.OrgTargeted = true};
    case Need::kSpaceTargeted:
      return {.SpaceTargeted = true};
  }
  return {};
}

// Push takes 0 or 1 application name, and a manifest named with -f must be there.
kit::CheckUsageFunc PushUsageCheck(SharedServices& services) {
  return [&services](const cmdline::Context& context) {
    // The manifest is tested before the argument count. Both problems answer false, so the message
    // printed here is what tells a missing manifest apart.
    if (context.IsSet("f")) {
      const std::string path = context.String("f");
      if (!sdk::configuration::FileExists(path)) {
        services.UI().Say(
            i18n::T("The manifest file '{{.Path}}' does not exist.\n", {{"Path", path}}));
        return false;
      }
    }
    return context.NArg() <= 1;
  };
}

// The row's args count matters for kExactly alone; the other rules have their limits built in.
kit::CheckUsageFunc UsageCheck(const PassThroughRow& row, SharedServices& services) {
  switch (row.check) {
    case ArgCheck::kExactly:
      return kit::NArgEqual(row.args);
    case ArgCheck::kOneOrTwo:
      return [](const cmdline::Context& context) {
        return context.NArg() == 1 || context.NArg() == 2;
      };
    case ArgCheck::kPush:
      return PushUsageCheck(services);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Command> NewPassThroughCommand(std::string_view ns, const PassThroughRow& row,
                                               SharedServices& services) {
  command_registry::CommandMetadata metadata;
  metadata.Name = row.name;
  metadata.Namespace = std::string(ns);
  metadata.Description = i18n::T(row.description);
  // A fixed usage skips translation and is shown as the row has it.
  metadata.Usage = row.fixed_usage ? std::string(row.usage) : i18n::T(row.usage);
  metadata.Flags.reserve(row.flags.size());
  for (const PassThroughFlag& flag : row.flags) metadata.Flags.push_back(MakeFlag(flag));

  kit::Requirements requirements = RequirementsFor(row.need);
  return std::make_unique<kit::CFWrapperCommand>(
      std::move(metadata), row.cf_command,
      [&services]() -> cf_executor::Interface& { return services.Executor(); },
      UsageCheck(row, services),
      [&services, requirements](cmdline::Context&, cf_executor::InvokeOptions&) {
        return requirements.Check(services.Config());
      });
}

}  // namespace zt::commands::app
