// "account space-delete": the Cloud Foundry tool's "delete-space", which asks its own
// question unless -f is passed on.
#include <utility>

#include "commands/account/org_commands.h"
#include "commands/account/space_commands.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::account {

namespace {

std::unique_ptr<Command> MakeSpaceDelete(SharedServices& services, const CommandDefinition&) {
  return std::make_unique<kit::CFWrapperCommand>("delete-space", SharedExecutor(services));
}

}  // namespace

constexpr runtime::command_registry::FlagDefinition kSpaceDeleteFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

constexpr CommandDefinition kSpaceDelete = {
    .Metadata = {.Namespace = "account",
                 .Name = "space-delete",
                 .Description = "Delete a space in current org (org manager required)",
                 .Usage = "${COMMAND_NAME} account space-delete SPACE_NAME [-f]",
                 .Flags = kSpaceDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakeSpaceDelete,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMSpaceDelete = OldName("iam", "space-delete", kSpaceDelete);

}  // namespace zt::commands::account
