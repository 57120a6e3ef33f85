// "sk block access-revoke", run by the steps it shares with "sk file"
// (commands/storage/access_revoke.cpp).
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::block {
namespace {

using enum cmdline::FlagKind;

// Each name pairs a short letter with a long form, so "v,virtual-id" answers to -v and
// --virtual-id. An address has two forms, an integer ID under -i or text under -p, hence the one
// string kind among integer ones. Here -d is a hardware ID, while replica-order uses it for the
// datacenter.
constexpr kit::FlagDefinition kAccessRevokeFlags[] = {
    {kIntList, "d,hardware-id", "The ID of one hardware server to revoke"},
    {kIntList, "v,virtual-id", "The ID of one virtual server to revoke"},
    {kIntList, "i,ip-address-id", "The ID of one IP address to revoke"},
    {kStringList, "p,ip-address", "An IP address to revoke"},
};

}  // namespace

// Without extern a namespace-scope constexpr object would have internal linkage, and the
// declaration in command_rows.cpp would not link to it.
extern constexpr kit::CommandDefinition kAccessRevoke = {
    .Name = "access-revoke",
    .Description = "Revoke authorization for hosts accessing a given volume",
    .Usage =
        "${COMMAND_NAME} sk block access-revoke VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk block access-revoke 12345678 --virtual-id 87654321\n"
        "   This command revokes access of virtual server with ID 87654321 to volume with ID "
        "12345678.",
    .Flags = kAccessRevokeFlags,
    .Run = &kit::Run<storage::StorageCommand<kBlockNamespace, storage::RunAccessRevoke>>,
};

}  // namespace zt::infra_plugin::commands::block
