// The "sk subnet" commands in help order (the order of their table, not alphabetical).
#include "infra_plugin/commands/subnet/subnet_commands.h"

namespace zt::infra_plugin::commands::subnet {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kCancel, kCreate, kDetail, kList, kLookup;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kCancel, &kCreate, &kDetail, &kList, &kLookup,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::subnet
