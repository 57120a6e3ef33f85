/*
 * Passes words through to the Cloud Foundry tool after comparing the first one with a small table
 * of refused commands. A match ends the run before the tool is invoked.
 */
#include "commands/cf/default_run.h"

#include <utility>

#include "commands/shared_services.h"
#include "runtime/cf_executor/cf_executor.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "toolkit/product.h"

namespace zt::commands::cf {

Status RefuseOwnCommand(const std::string& first_word) {
  static constexpr std::pair<const char*, const char*> kRefused[] = {
      {"api", "Use '{{.Command}}' to set or view target API endpoint."},
      {"login", "Use '{{.Command}}' to log user in."},
      {"logout", "Use '{{.Command}}' to log user out."},
      {"target", "Use '{{.Command}}' to set or view target org or space."},
  };
  for (const auto& [word, message] : kRefused) {
    if (first_word != word) continue;
    // The refused word is reused in the hint: "login" names the CLI's own name followed by
    // "login".
    return Fail(runtime::i18n::T(
        message,
        {{"Command", sdk::terminal::CommandColor(toolkit::CLIName() + " " + first_word)}}));
  }
  return {};
}

Status RunDefault(SharedServices& services, const std::vector<std::string>& args) {
  // With no words there is no front() to read, and the tool is invoked with an empty list.
  if (!args.empty()) {
    if (Status refused = RefuseOwnCommand(args.front()); !refused) return refused;
  }
  return services.Executor().Invoke(args);
}

}  // namespace zt::commands::cf
