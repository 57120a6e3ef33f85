// The "sk ipsec" commands in help order. A usage text's paragraphs each follow an empty line
// and are indented by two blanks; some synopses end in a blank.
#include "infra_plugin/commands/ipsec/ipsec_commands.h"

namespace zt::infra_plugin::commands::ipsec {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kCancel, kConfig, kDetail, kList, kOrder, kSubnetAdd,
    kSubnetRemove, kTranslationAdd, kTranslationRemove, kTranslationUpdate, kUpdate;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kCancel,
    &kConfig,
    &kDetail,
    &kList,
    &kOrder,
    &kSubnetAdd,
    &kSubnetRemove,
    &kTranslationAdd,
    &kTranslationRemove,
    &kTranslationUpdate,
    &kUpdate,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::ipsec
