// The "sk loadbal" commands in help order. Each usage text is the synopsis line alone.
#include "infra_plugin/commands/loadbal/loadbal_commands.h"

namespace zt::infra_plugin::commands::loadbal {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kCancel, kCreate, kCreateOptions, kDetail, kGroupAdd,
    kGroupDelete, kGroupEdit, kGroupReset, kHealthChecks, kList, kRoutingMethods, kRoutingTypes,
    kServiceAdd, kServiceDelete, kServiceEdit, kServiceToggle;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kCancel,       &kCreate,        &kCreateOptions,  &kDetail,
    &kGroupAdd,     &kGroupDelete,   &kGroupEdit,      &kGroupReset,
    &kHealthChecks, &kList,          &kRoutingMethods, &kRoutingTypes,
    &kServiceAdd,   &kServiceDelete, &kServiceEdit,    &kServiceToggle,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::loadbal
