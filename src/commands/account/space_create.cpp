// "account space-create": the Cloud Foundry tool's "create-space". With -o the tool is told
// the org, so a login is enough.
#include <utility>

#include "commands/account/org_commands.h"
#include "commands/account/space_commands.h"
#include "commands/kit/requirements.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::account {

std::unique_ptr<Command> NewSpaceCreate(sdk::configuration::core_config::ReadWriter& config,
                                        kit::ExecutorSource executor) {
  command_registry::CommandMetadata metadata = AccountMetadata(
      "space-create", i18n::T("Create a new space (org manager required)"),
      i18n::T("${COMMAND_NAME} account space-create SPACE_NAME [-o ORG_NAME] [-q SPACE_QUOTA]"),
      {cmdline::StringFlag("o", i18n::T("Organization name. If not provided, the space "
                                        "will be created in current org.")),
       cmdline::StringFlag("q", i18n::T("Quota to assign to the newly created space "
                                        "(excluding this option results in assignment "
                                        "of default quota)"))});
  auto before = [&config](cmdline::Context& context, cf_executor::InvokeOptions&) {
    kit::Requirements needs;
    if (context.IsSet("o")) {
      needs.IsLoggedIn = true;
    } else {
      needs.OrgTargeted = true;
    }
    return kit::CheckRequirements(config, needs);
  };
  return std::make_unique<kit::CFWrapperCommand>(std::move(metadata), "create-space",
                                                 std::move(executor), kit::NArgEqual(1),
                                                 std::move(before));
}

}  // namespace zt::commands::account
