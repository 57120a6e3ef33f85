// "account space-rename": the Cloud Foundry tool's "rename-space".
#include <utility>

#include "commands/account/org_commands.h"
#include "commands/account/space_commands.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::account {

namespace {

// No hook is passed, unlike in MakeSpace and MakeSpaceCreate: the options need no change and the
// requirements are fixed in the definition below.
std::unique_ptr<Command> MakeSpaceRename(SharedServices& services, const CommandDefinition&) {
  return std::make_unique<kit::CFWrapperCommand>("rename-space", SharedExecutor(services));
}

}  // namespace

// The two arguments are the old name and then the new one. Neither names an org and there is no
// flag for it, so a targeted org is required before the command runs.
constexpr CommandDefinition kSpaceRename = {
    .Metadata = {.Namespace = "account",
                 .Name = "space-rename",
                 .Description = "Rename a space in current org (space manager required)",
                 .Usage = "${COMMAND_NAME} account space-rename OLD_SPACE_NAME NEW_SPACE_NAME"},
    .Arguments = Exactly(2),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakeSpaceRename,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMSpaceRename = OldName("iam", "space-rename", kSpaceRename);

}  // namespace zt::commands::account
