// The "sk image" commands in help order.
#include "infra_plugin/commands/image/image_commands.h"

namespace zt::infra_plugin::commands::image {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kDelete, kDetail, kEdit, kList, kExport, kImport;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {&kDelete, &kDetail, &kEdit, &kList};
constexpr const kit::CommandDefinition* kUnlistedCommands[] = {&kExport, &kImport};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

std::span<const kit::CommandDefinition* const> UnlistedCommands() { return kUnlistedCommands; }

}  // namespace zt::infra_plugin::commands::image
