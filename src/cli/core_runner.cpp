/*
 * Runs one core command for the parser and turns its outcome into an exit code. coreRunner::Run
 * finds the definition by the context's full name, runs the configuration check, then has the
 * factory run the command inside analytics recording, where Report shows any failure. A failed
 * lookup or check returns before recording starts, and its message is left to the caller to show.
 */
#include "cli/core_runner.h"

#include <utility>

#include "api/config_refresher/api_config_refresher.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/ui.h"

namespace zt::cli {

bool apiConfigValid(sdk::configuration::core_config::ReadWriter& config) {
  if (config.ConsoleEndpoint().empty()) return false;
  auto region = config.Region();
  // The region must be wholly set or wholly empty: an ID and a Name without a Type are refused,
  // three empty fields pass.
  bool all_empty = region.ID.empty() && region.Name.empty() && region.Type.empty();
  bool any_empty = region.ID.empty() || region.Name.empty() || region.Type.empty();
  if (!all_empty && any_empty) return false;
  // The IAM endpoint is required only once a token is stored.
  if (config.IAMToken().empty()) return true;
  return !config.IAMEndpoint().empty();
}

Status checkAndRefreshAPIConfig(sdk::terminal::UI& ui,
                                sdk::configuration::core_config::ReadWriter& config) {
  // Without an API endpoint the check passes, so commands can still run before one is set.
  if (!config.HasAPIEndpoint()) return {};
  if (apiConfigValid(config)) return {};
  // A client, header table and repositories of its own, apart from the table's.
  commands::SharedServices services(ui, config);
  auto refreshed = services.Refresher().Refresh();
  if (!refreshed) {
    return Fail(runtime::i18n::T("Could not refresh API configuration: ") +
                refreshed.error().message());
  }
  return {};
}

// Collects names only, so no flag value reaches the analytics record. A flag with several names is
// listed once, under its first.
std::vector<std::string> retrieveFlags(const cmdline::Context& context) {
  std::vector<std::string> names;
  for (const auto& flag : context.Flags()) {
    std::string name = flag.FirstName();
    if (name == "help") continue;
    if (context.IsSet(name)) names.push_back(std::move(name));
  }
  return names;
}

coreRunner::coreRunner(sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config,
                       CommandFactory& factory, APIConfigCheck check,
                       runtime::analytics::Settings analytics_settings)
    : ui(ui),
      config(config),
      factory(factory),
      check(std::move(check)),
      analyticsSettings(std::move(analytics_settings)) {
  // The parameter of the same name has been moved from, so the member must be tested and set
  // through this->.
  if (!this->check) {
    this->check = [&ui](sdk::configuration::core_config::ReadWriter& store) {
      return checkAndRefreshAPIConfig(ui, store);
    };
  }
}

Status coreRunner::Run(cmdline::Context& context) {
  const std::string full_name = context.FullName();
  const commands::CommandDefinition* definition = factory.Definition(full_name);
  // Not translated: only a registry out of step with the table gets here.
  if (definition == nullptr) return Fail(full_name + " is not a core command");
  if (Status checked = check(config); !checked) return checked;

  runtime::analytics::Command recorded{full_name, retrieveFlags(context), "", ""};
  return runtime::analytics::RecordAndRun(std::move(recorded), config, analyticsSettings, [&] {
    return Report(factory.Run(*definition, context), context);
  });
}

// Success gives 0, an exit error its own code, wrong usage 2 and any other error 1. An exit error
// with code 3 and an empty message prints nothing and gives 3.
int coreRunner::Report(const Status& result, cmdline::Context& context) {
  if (result) return 0;
  const Error& error = result.error();
  if (error.Is(ErrorKind::kExit)) {
    if (!error.message().empty()) ui.Failed(error.message());
    return error.code();
  }
  if (runtime::error_kinds::IsInvalidUsage(error)) {
    ui.Failed(runtime::i18n::T("Incorrect Usage."));
    // Help is printed only when the application finds the command; the code is 2 either way.
    if (const cmdline::Command* help = context.app().FindCommand(context.CommandName())) {
      cmdline::PrintCommandHelp(context.app(), *help);
    }
    return 2;
  }
  ui.Failed(error.message());
  return 1;
}

}  // namespace zt::cli
