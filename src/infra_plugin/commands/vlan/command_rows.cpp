// The "sk vlan" commands in help order (the order of their table, not alphabetical).
#include "infra_plugin/commands/vlan/vlan_commands.h"

namespace zt::infra_plugin::commands::vlan {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kCreate, kCancel, kDetail, kEdit, kList, kOptions;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kCreate, &kCancel, &kDetail, &kEdit, &kList, &kOptions,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::vlan
