// The identity and access commands of the "iam" namespace, and the service-ID look-ups
// that other commands share.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/iam.h"
#include "cmdline/flag.h"
#include "runtime/command_registry/command_registry.h"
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
namespace zt::api::repositories {
class ServiceIDRepository;
}

namespace zt::commands {
class Command;
struct CommandDefinition;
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
// The record sent for such an update: only its name and description.
template <class Record>
Record ChangeOf(const NameAndDescriptionUpdate& update) {
  Record change;
  change.Name = update.name;
  change.Description = update.description;
  return change;
}

extern const CommandDefinition kAPIKeys;
extern const CommandDefinition kAPIKeyCreate;
extern const CommandDefinition kAPIKeyDelete;
extern const CommandDefinition kAPIKeyUpdate;
extern const CommandDefinition kOAuthTokens;
extern const CommandDefinition kDedicatedIDDisconnect;
extern const CommandDefinition kRoles;
extern const CommandDefinition kServiceID;
extern const CommandDefinition kServiceIDCreate;
extern const CommandDefinition kServiceIDDelete;
extern const CommandDefinition kServiceIDUpdate;
extern const CommandDefinition kServiceIDs;
extern const CommandDefinition kServicePolicies;
extern const CommandDefinition kServicePolicy;
extern const CommandDefinition kServicePolicyCreate;
extern const CommandDefinition kServicePolicyUpdate;
extern const CommandDefinition kServicePolicyDelete;
extern const CommandDefinition kUserPolicies;
extern const CommandDefinition kUserPolicy;
extern const CommandDefinition kUserPolicyCreate;
extern const CommandDefinition kUserPolicyUpdate;
extern const CommandDefinition kUserPolicyDelete;
extern const CommandDefinition kServiceAPIKey;
extern const CommandDefinition kServiceAPIKeyCreate;
extern const CommandDefinition kServiceAPIKeyDelete;
extern const CommandDefinition kServiceAPIKeyUpdate;
extern const CommandDefinition kServiceAPIKeys;

}  // namespace zt::commands::iam
