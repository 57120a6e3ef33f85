// The "sk cdn" commands in help order (not alphabetical: order comes before options).
#include "infra_plugin/commands/cdn/cdn_commands.h"

namespace zt::infra_plugin::commands::cdn {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kCancel, kDetail, kList, kLoad, kOrder, kOptions, kOriginAdd,
    kOriginList, kOriginRemove, kPurge;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kCancel,  &kDetail,    &kList,       &kLoad,         &kOrder,
    &kOptions, &kOriginAdd, &kOriginList, &kOriginRemove, &kPurge,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::cdn
