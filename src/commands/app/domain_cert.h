// "app domain-cert", "app domain-cert-add" and "app domain-cert-remove": the TLS
// certificate of a custom domain of the targeted org, through the console's certificate
// service. The hidden "security" names run new objects of these kinds.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::app {

extern const CommandDefinition kCert;
extern const CommandDefinition kCertAdd;
extern const CommandDefinition kCertRemove;
extern const CommandDefinition kSecurityCert;
extern const CommandDefinition kSecurityCertAdd;
extern const CommandDefinition kSecurityCertRemove;

}  // namespace zt::commands::app
