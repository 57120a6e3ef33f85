// Running one core command: find its definition in the core command table, make sure the
// stored API information is complete, record the run for usage analytics, make and run it, and
// turn its result into output and an exit code (0; 2 for wrong usage; an exit error's own
// code; 1 for any other error).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/cmdline.h"
#include "cli/core_command_table.h"
#include "runtime/analytics/analytics.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::cli {

// Whether the stored API information is complete: a console endpoint; a region either
// wholly set or wholly empty; and an identity endpoint whenever an identity token is
// stored.
bool apiConfigValid(sdk::configuration::core_config::ReadWriter& config);

// With an API endpoint set and the information incomplete, refreshes it from the platform
// through a client of its own; a failure is "Could not refresh API configuration: " and
// the cause, taken literally.
Status checkAndRefreshAPIConfig(sdk::terminal::UI& ui,
                                sdk::configuration::core_config::ReadWriter& config);
using APIConfigCheck = std::function<Status(sdk::configuration::core_config::ReadWriter&)>;

// The first name of every declared flag that was given ("f" for "f, force"), "help" left
// out; never a value.
std::vector<std::string> retrieveFlags(const cmdline::Context& context);

class coreRunner final : public CoreRunner {
 public:
  coreRunner(
      sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config,
      CommandFactory& factory, APIConfigCheck check = {},
      runtime::analytics::Settings analytics_settings = runtime::analytics::DefaultSettings());

  // Before the command runs: an error for a name the table lacks (" is not a core command")
  // or a failed refresh, which the parser prints on standard error (exit code 1). Once the
  // command ran, its outcome has been reported and an exit error carries a non-zero code.
  Status Run(cmdline::Context& context) override;

 private:
  int Report(const Status& result, cmdline::Context& context);

  sdk::terminal::UI& ui;
  sdk::configuration::core_config::ReadWriter& config;
  CommandFactory& factory;
  APIConfigCheck check;
  runtime::analytics::Settings analyticsSettings;
};

}  // namespace zt::cli
