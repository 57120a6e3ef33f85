// The "sk hardware" commands in help order.
#include "infra_plugin/commands/hardware/hardware_commands.h"

namespace zt::infra_plugin::commands::hardware {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kCancel, kCancelReasons, kCreate, kCreateOptions, kCredentials,
    kDetail, kEdit, kList, kPowerCycle, kPowerOff, kPowerOn, kReboot, kReload, kRescue,
    kUpdateFirmware;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kCancel,  &kCancelReasons, &kCreate, &kCreateOptions, &kCredentials,
    &kDetail,  &kEdit,          &kList,   &kPowerCycle,    &kPowerOff,
    &kPowerOn, &kReboot,        &kReload, &kRescue,        &kUpdateFirmware,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::hardware
