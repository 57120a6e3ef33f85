// The "sk ipsec" commands: their list in help order (command_rows.cpp) and each one's
// definition, class and Run in the file named after it (subnet-add: subnet_add.cpp); what
// they share is ipsec_command.h. Also the texts and flags several of them declare alike.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

// The last paragraph of the usage of each command that changes a context's subnets or
// translations, or the context; a macro so that the whole usage stays one literal.
#define ZT_IPSEC_CONFIGURATION_REMINDER                                         \
  "\n\n  A separate configuration request should be made to realize changes on" \
  "\n  network devices."

namespace zt::infra_plugin::commands::ipsec {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

// The flags of translation-add and translation-update.
inline constexpr kit::FlagDefinition kTranslationFlags[] = {
    {cmdline::FlagKind::kString, "s,static-ip", "Static IP address value, required"},
    {cmdline::FlagKind::kString, "r,remote-ip", "Remote IP address value, required"},
    {cmdline::FlagKind::kString, "n,note", "Note value"},
};

}  // namespace zt::infra_plugin::commands::ipsec
