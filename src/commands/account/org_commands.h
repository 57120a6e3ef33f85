// The org and space commands of the "account" namespace that talk to the platform
// themselves; each factory builds a new object over the shared services.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/flag.h"
#include "runtime/command_registry/command_registry.h"

namespace zt::commands {
class Command;
struct CommandDefinition;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::account {

extern const CommandDefinition kOrg;
extern const CommandDefinition kIAMOrg;
extern const CommandDefinition kOrgAccount;
extern const CommandDefinition kIAMOrgAccount;
extern const CommandDefinition kOrgs;
extern const CommandDefinition kIAMOrgs;
extern const CommandDefinition kOrgCreate;
extern const CommandDefinition kIAMOrgCreate;
extern const CommandDefinition kOrgRename;
extern const CommandDefinition kIAMOrgRename;
extern const CommandDefinition kOrgReplicate;
extern const CommandDefinition kIAMOrgReplicate;
extern const CommandDefinition kSpaces;
extern const CommandDefinition kIAMSpaces;

}  // namespace zt::commands::account
