// "account space-create": the Cloud Foundry tool's "create-space". With -o the tool is told
// the org, so a login is enough.
#include <utility>

#include "commands/account/org_commands.h"
#include "commands/account/space_commands.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::account {

namespace {

std::unique_ptr<Command> MakeSpaceCreate(SharedServices& services, const CommandDefinition&) {
  auto& config = services.Config();
  // The hook runs after MakeSpaceCreate has returned, so it captures the config by reference and
  // relies on that object living as long as the command. The needs can't be worked out earlier,
  // because they depend on the parsed flags in the context.
  auto before = [&config](cmdline::Context& context, runtime::cf_executor::InvokeOptions&) {
    Requirements needs;
    // "space-create dev -o acme" asks only for a login, while "space-create dev" asks for a
    // targeted org. A failed check is returned from the hook as its Status.
    if (context.IsSet("o")) {
      needs.IsLoggedIn = true;
    } else {
      needs.OrgTargeted = true;
    }
    return CheckRequirements(config, needs);
  };
  return std::make_unique<kit::CFWrapperCommand>("create-space", SharedExecutor(services), nullptr,
                                                 std::move(before));
}

}  // namespace

constexpr runtime::command_registry::FlagDefinition kSpaceCreateFlags[] = {
    {.Name = "o",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Organization name. If not provided, the space will be created in current "
              "org."},
    {.Name = "q",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Quota to assign to the newly created space (excluding this option results "
              "in assignment of default quota)"},
};

// Requirements is left out on purpose of the hook in MakeSpaceCreate: a fixed OrgTargeted here
// would also apply when -o names the org.
constexpr CommandDefinition kSpaceCreate = {
    .Metadata =
        {.Namespace = "account",
         .Name = "space-create",
         .Description = "Create a new space (org manager required)",
         .Usage = "${COMMAND_NAME} account space-create SPACE_NAME [-o ORG_NAME] [-q SPACE_QUOTA]",
         .Flags = kSpaceCreateFlags},
    .Arguments = Exactly(1),
    .Make = &MakeSpaceCreate,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMSpaceCreate = OldName("iam", "space-create", kSpaceCreate);

}  // namespace zt::commands::account
