// "account space-rename": the Cloud Foundry tool's "rename-space".
#include <utility>

#include "commands/account/org_commands.h"
#include "commands/account/space_commands.h"
#include "commands/kit/requirements.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::account {

std::unique_ptr<Command> NewSpaceRename(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor) {
  command_registry::CommandMetadata metadata = AccountMetadata(
      "space-rename", i18n::T("Rename a space in current org (space manager required)"),
      i18n::T("${COMMAND_NAME} account space-rename OLD_SPACE_NAME NEW_SPACE_NAME"));
  auto before = [&config](cmdline::Context&, cf_executor::InvokeOptions&) {
    return kit::CheckRequirements(config, {.OrgTargeted = true});
  };
  return std::make_unique<kit::CFWrapperCommand>(std::move(metadata), "rename-space",
                                                 std::move(executor), kit::NArgEqual(2),
                                                 std::move(before));
}

}  // namespace zt::commands::account
