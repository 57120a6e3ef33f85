// "account space": the Cloud Foundry tool's "space", quiet about invoking it with --guid so
// that only the GUID is printed.
#include <utility>

#include "commands/account/org_commands.h"
#include "commands/account/space_commands.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::account {

// The lambda captures the services by reference and runs after this function has returned, so the
// SharedServices object must outlive each command built with it. The explicit return type keeps
// the result a reference; without it the lambda would try to return the executor by value.
kit::ExecutorSource SharedExecutor(SharedServices& services) {
  return [&services]() -> runtime::cf_executor::Interface& { return services.Executor(); };
}

namespace {

std::unique_ptr<Command> MakeSpace(SharedServices& services, const CommandDefinition&) {
  auto silent_with_guid = [](cmdline::Context& context,
                             runtime::cf_executor::InvokeOptions& options) {
    // Silent is only switched on here; without --guid it keeps the value the options came with.
    // The empty Status below means success, so this hook never stops the command.
    if (context.Bool("guid")) options.Silent = true;
    return Status{};
  };
  return std::make_unique<kit::CFWrapperCommand>("space", SharedExecutor(services), nullptr,
                                                 silent_with_guid);
}

}  // namespace

// The name "guid" must stay the same as the one read in MakeSpace.
constexpr runtime::command_registry::FlagDefinition kSpaceFlags[] = {
    {.Name = "guid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Retrieve and display the given space's guid.  All other output for the "
              "space is suppressed"},
    {.Name = "security-group-rules",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Retrieve the rules for all the security groups associated with the space"},
};

// The extern declaration in space_commands.h gives this constexpr external linkage, which Rows()
// needs to take its address. It must stand before kIAMSpace, which is computed from it at compile
// time.
constexpr CommandDefinition kSpace = {
    .Metadata = {.Namespace = "account",
                 .Name = "space",
                 .Description = "Show the info of specified space",
                 .Usage =
                     "${COMMAND_NAME} account space SPACE_NAME [--guid] [--security-group-rules]",
                 .Flags = kSpaceFlags},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakeSpace,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMSpace = OldName("iam", "space", kSpace);

}  // namespace zt::commands::account
