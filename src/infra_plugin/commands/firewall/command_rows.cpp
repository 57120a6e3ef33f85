// The "sk firewall" commands in help order.
#include "infra_plugin/commands/firewall/firewall_commands.h"

namespace zt::infra_plugin::commands::firewall {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kAdd, kCancel, kDetail, kEdit, kList;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {&kAdd, &kCancel, &kDetail, &kEdit, &kList};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::firewall
