// The "sk globalip" commands in help order (the order of their table, not alphabetical). Their
// examples indent the command by four blanks and its explanation by a tab.
#include "infra_plugin/commands/globalip/globalip_commands.h"

namespace zt::infra_plugin::commands::globalip {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kCreate, kAssign, kCancel, kList, kUnassign;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kCreate, &kAssign, &kCancel, &kList, &kUnassign,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::globalip
