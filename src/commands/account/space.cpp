// "account space": the Cloud Foundry tool's "space", quiet about invoking it with --guid so
// that only the GUID is printed.
#include <utility>

#include "commands/account/org_commands.h"
#include "commands/account/space_commands.h"
#include "commands/kit/requirements.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::account {

kit::ExecutorSource SharedExecutor(SharedServices& services) {
  return [&services]() -> cf_executor::Interface& { return services.Executor(); };
}

std::unique_ptr<Command> NewSpace(sdk::configuration::core_config::ReadWriter& config,
                                  kit::ExecutorSource executor) {
  command_registry::CommandMetadata metadata = AccountMetadata(
      "space", i18n::T("Show the info of specified space"),
      i18n::T("${COMMAND_NAME} account space SPACE_NAME [--guid] [--security-group-rules]"),
      {cmdline::BoolFlag("guid", i18n::T("Retrieve and display the given space's guid.  All "
                                         "other output for the space is suppressed")),
       cmdline::BoolFlag("security-group-rules",
                         i18n::T("Retrieve the rules for all the security groups "
                                 "associated with the space"))});
  auto before = [&config](cmdline::Context& context, cf_executor::InvokeOptions& options) {
    if (Status ok = kit::CheckRequirements(config, {.OrgTargeted = true}); !ok) return ok;
    if (context.Bool("guid")) options.Silent = true;
    return Status{};
  };
  return std::make_unique<kit::CFWrapperCommand>(std::move(metadata), "space", std::move(executor),
                                                 kit::NArgEqual(1), std::move(before));
}

}  // namespace zt::commands::account
