// "sk file volume-cancel", run by the steps it shares with "sk block"
// (commands/storage/volume_cancel.cpp).
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"

namespace zt::infra_plugin::commands::file {
namespace {

using enum cmdline::FlagKind;

// The immediate flag replaces the wait for the billing anniversary, which its help text gives as
// the other choice. The force flag is kit's shared definition; the usage example below passes it
// as -f to skip the confirmation.
constexpr kit::FlagDefinition kVolumeCancelFlags[] = {
    {kString, "reason", "An optional reason for cancellation"},
    {kBool, "immediate",
     "Cancel the file storage volume immediately instead of on the billing anniversary"},
    kit::kForceFlag,
};

}  // namespace

// Flags points at the table above, so a flag added there has an effect once the code behind
// storage::RunVolumeCancel reads it.
extern constexpr kit::CommandDefinition kVolumeCancel = {
    .Name = "volume-cancel",
    .Description = "Cancel an existing file storage volume",
    .Usage =
        "${COMMAND_NAME} sk file volume-cancel VOLUME_ID [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk file volume-cancel 12345678 --immediate -f\n"
        "   This command cancels volume with ID 12345678 immediately and without asking for "
        "confirmation.",
    .Flags = kVolumeCancelFlags,
    .Run = &kit::Run<storage::StorageCommand<kFileNamespace, storage::RunVolumeCancel>>,
};

}  // namespace zt::infra_plugin::commands::file
