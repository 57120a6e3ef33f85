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
struct CommandSpec;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::account {

extern const CommandSpec kOrg;
extern const CommandSpec kIAMOrg;
extern const CommandSpec kOrgAccount;
extern const CommandSpec kIAMOrgAccount;
extern const CommandSpec kOrgs;
extern const CommandSpec kIAMOrgs;
extern const CommandSpec kOrgCreate;
extern const CommandSpec kIAMOrgCreate;
extern const CommandSpec kOrgRename;
extern const CommandSpec kIAMOrgRename;
extern const CommandSpec kOrgReplicate;
extern const CommandSpec kIAMOrgReplicate;
extern const CommandSpec kSpaces;
extern const CommandSpec kIAMSpaces;

}  // namespace zt::commands::account
