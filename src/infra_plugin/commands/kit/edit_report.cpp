/*
 * Splits the results of an edit into successes, printed at once, and failures, gathered into one
 * exit error.
 */
#include "infra_plugin/commands/kit/edit_report.h"

#include "cmdline/app.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::kit {

Status ReportEditResults(sdk::terminal::UI& ui, const managers::EditResults& results) {
  std::vector<std::string> failures;
  // `Messages` is read by the same index, so it needs an entry for each result: {true, false,
  // false} prints message 0 and fails with messages 1 and 2 on two lines.
  for (std::size_t i = 0; i < results.Succeeded.size(); ++i) {
    if (results.Succeeded[i]) {
      ui.Ok();
      ui.Say(results.Messages[i]);
    } else {
      failures.push_back(results.Messages[i]);
    }
  }
  if (failures.empty()) return {};
  return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
}

}  // namespace zt::infra_plugin::commands::kit
