// "sk file access-list", run by the steps it shares with "sk block"
// (commands/storage/access_list.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/commands/storage/storage_flags.h"

namespace zt::infra_plugin::commands::file {

// Describes the command that lists the hosts authorized on a file volume. Its flags come from the
// shared storage table, so a change to them there also changes this command, while the usage text
// here is its own. The template arguments select the file namespace's rules and the shared listing
// step.
extern constexpr kit::CommandDefinition kAccessList = {
    .Name = "access-list",
    .Description = "List ACLs",
    .Usage =
        "${COMMAND_NAME} sk file access-list VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file access-list 12345678 --sortby id\n"
        "   This command lists all hosts that are authorized to access volume with ID 12345678 and "
        "sorts them by ID.",
    .Flags = storage::kAccessListFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunAccessList>>,
};

}  // namespace zt::infra_plugin::commands::file
