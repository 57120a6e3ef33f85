// The "sk security" commands: their list in help order (command_rows.cpp) and each
// one's definition, class and Run in the file named after it (sshkey-add: sshkey_add.cpp);
// what they share is security_command.h. Also the flags cert-add and cert-edit both take.
#pragma once

#include <span>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::security {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

// The flags of cert-add and cert-edit.
inline constexpr kit::FlagDefinition kCertificateFlags[] = {
    {cmdline::FlagKind::kString, "crt", "Certificate file"},
    {cmdline::FlagKind::kString, "csr", "Certificate Signing Request file"},
    {cmdline::FlagKind::kString, "icc", "Intermediate Certificate file"},
    {cmdline::FlagKind::kString, "key", "Private Key file"},
    {cmdline::FlagKind::kString, "notes", "Additional notes"},
};

}  // namespace zt::infra_plugin::commands::security
