// "account space-delete": the Cloud Foundry tool's "delete-space", which asks its own
// question unless -f is passed on.
#include <utility>

#include "commands/account/org_commands.h"
#include "commands/account/space_commands.h"
#include "commands/kit/requirements.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::account {

std::unique_ptr<Command> NewSpaceDelete(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor) {
  command_registry::CommandMetadata metadata = AccountMetadata(
      "space-delete", i18n::T("Delete a space in current org (org manager required)"),
      i18n::T("${COMMAND_NAME} account space-delete SPACE_NAME [-f]"),
      {cmdline::BoolFlag("f", i18n::T("Force deletion without confirmation"))});
  auto before = [&config](cmdline::Context&, cf_executor::InvokeOptions&) {
    return kit::CheckRequirements(config, {.OrgTargeted = true});
  };
  return std::make_unique<kit::CFWrapperCommand>(std::move(metadata), "delete-space",
                                                 std::move(executor), kit::NArgEqual(1),
                                                 std::move(before));
}

}  // namespace zt::commands::account
