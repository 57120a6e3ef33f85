// The "sk securitygroup" commands in help order (the order of their table, not alphabetical);
// each usage text is one line.
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"

namespace zt::infra_plugin::commands::securitygroup {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kCreate, kDelete, kDetail, kEdit, kInterfaceAdd, kInterfaceList,
    kInterfaceRemove, kList, kRuleAdd, kRuleEdit, kRuleList, kRuleRemove;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kCreate,          &kDelete, &kDetail,  &kEdit,     &kInterfaceAdd, &kInterfaceList,
    &kInterfaceRemove, &kList,   &kRuleAdd, &kRuleEdit, &kRuleList,     &kRuleRemove,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::securitygroup
