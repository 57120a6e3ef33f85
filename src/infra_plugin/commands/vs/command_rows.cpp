// The "sk vs" commands in help order (not alphabetical: options comes after create).
#include "infra_plugin/commands/vs/vs_commands.h"

namespace zt::infra_plugin::commands::vs {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kCancel, kCapture, kCreate, kOptions, kCredentials, kDetail,
    kDnsSync, kEdit, kHostCreate, kHostList, kList, kPause, kPowerOff, kPowerOn, kReady, kReboot,
    kReload, kRescue, kResume, kUpgrade;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kCancel, &kCapture,    &kCreate,   &kOptions, &kCredentials, &kDetail,   &kDnsSync,
    &kEdit,   &kHostCreate, &kHostList, &kList,    &kPause,       &kPowerOff, &kPowerOn,
    &kReady,  &kReboot,     &kReload,   &kRescue,  &kResume,      &kUpgrade,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::vs
