// The "sk security" commands in help order: the SSH keys first, then the certificates. "-f"
// means the input file, the output file or the force switch, by command.
#include "infra_plugin/commands/security/security_commands.h"

namespace zt::infra_plugin::commands::security {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kSshkeyAdd, kSshkeyEdit, kSshkeyList, kSshkeyPrint,
    kSshkeyRemove, kCertAdd, kCertEdit, kCertDownload, kCertList, kCertRemove;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kSshkeyAdd, &kSshkeyEdit, &kSshkeyList,   &kSshkeyPrint, &kSshkeyRemove,
    &kCertAdd,   &kCertEdit,   &kCertDownload, &kCertList,    &kCertRemove,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::security
