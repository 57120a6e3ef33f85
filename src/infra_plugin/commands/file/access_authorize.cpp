// "sk file access-authorize", run by the steps it shares with "sk block"
// (commands/storage/access_authorize.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {
namespace {

using enum cmdline::FlagKind;

// Describes the command that lets hosts reach a file volume, and leaves the work to the shared
// storage steps. The flags name the hosts by server, address or subnet, and each is a list kind,
// so it can carry more than one value. The definition ties these flags to RunAccessAuthorize under
// the file namespace's table.
constexpr kit::FlagDefinition kAccessAuthorizeFlags[] = {
    {kIntList, "d,hardware-id", "The ID of one hardware server to authorize"},
    {kIntList, "v,virtual-id", "The ID of one virtual server to authorize"},
    {kIntList, "i,ip-address-id", "The ID of one IP address to authorize"},
    {kStringList, "p,ip-address", "An IP address to authorize"},
    {kIntList, "s,subnet-id", "An ID of one subnet to authorize"},
};

}  // namespace

extern constexpr kit::CommandDefinition kAccessAuthorize = {
    .Name = "access-authorize",
    .Description = "Authorize hosts to access a given volume",
    .Usage =
        "${COMMAND_NAME} sk file access-authorize VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file access-authorize 12345678 --virtual-id 87654321\n"
        "   This command authorizes virtual server with ID 87654321 to access volume with ID "
        "12345678.",
    .Flags = kAccessAuthorizeFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunAccessAuthorize>>,
};

}  // namespace zt::infra_plugin::commands::file
