// The identity and access commands of the "iam" namespace, and the service-ID look-ups
// that other commands share.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/flag.h"
#include "runtime/command_registry/command_registry.h"
#include "api/models/iam.h"
#include "sdk/crn/crn.h"
#include "toolkit/error.h"

namespace zt::cmdline {
class Context;
}
namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::api {
class ServiceIDRepository;
}

namespace zt::commands {
class Command;
struct CommandSpec;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::iam {

// The updates of service IDs and their API keys: "-n" or "-d" must be given, each sets only
// what was given, and the version is "-v" or, after a warning, "*" (any version).
Status CheckUpdateContent(const cmdline::Context& context);
struct NameAndDescriptionUpdate {
  std::string name;
  std::string description;
  std::string version;
};
NameAndDescriptionUpdate ReadUpdate(const cmdline::Context& context, sdk::terminal::UI& ui);

extern const CommandSpec kAPIKeys;
extern const CommandSpec kAPIKeyCreate;
extern const CommandSpec kAPIKeyDelete;
extern const CommandSpec kAPIKeyUpdate;
extern const CommandSpec kOAuthTokens;
extern const CommandSpec kDedicatedIDDisconnect;
extern const CommandSpec kRoles;
extern const CommandSpec kServiceID;
extern const CommandSpec kServiceIDCreate;
extern const CommandSpec kServiceIDDelete;
extern const CommandSpec kServiceIDUpdate;
extern const CommandSpec kServiceIDs;
extern const CommandSpec kServicePolicies;
extern const CommandSpec kServicePolicy;
extern const CommandSpec kServicePolicyCreate;
extern const CommandSpec kServicePolicyUpdate;
extern const CommandSpec kServicePolicyDelete;
extern const CommandSpec kUserPolicies;
extern const CommandSpec kUserPolicy;
extern const CommandSpec kUserPolicyCreate;
extern const CommandSpec kUserPolicyUpdate;
extern const CommandSpec kUserPolicyDelete;
extern const CommandSpec kServiceAPIKey;
extern const CommandSpec kServiceAPIKeyCreate;
extern const CommandSpec kServiceAPIKeyDelete;
extern const CommandSpec kServiceAPIKeyUpdate;
extern const CommandSpec kServiceAPIKeys;

}  // namespace zt::commands::iam
