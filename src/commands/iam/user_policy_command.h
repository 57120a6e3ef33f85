// What the user-policy commands share: the account's scope, the operator's name, the
// repositories, the look-up of a user's unique ID, the new policy read from the flags and
// the policy attribute flags of create and update.
#pragma once

#include <string>

#include "api/models/policy.h"
#include "commands/command.h"
#include "toolkit/error.h"

namespace zt::api {
class ResourceGroupRepository;
class UserPolicyRepository;
}  // namespace zt::api

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::iam {

// The policy attributes that the create and update commands share.
inline constexpr command_registry::FlagDefinition kUserPolicyAttributeFlags[] = {
    {.Name = "roles",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Role names of the policy definition. For supported roles of a specific "
              "service, run '${COMMAND_NAME} iam roles --service SERVICE_NAME'. This option "
              "is exclusive with '-f, --file'."},
    {.Name = "service-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Service name of the policy definition. This option is exclusive with '-f, "
              "--file'."},
    {.Name = "service-instance",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Service instance of the policy definition. This option is exclusive with "
              "'-f, --file'."},
    {.Name = "region",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Region of the policy definition. This option is exclusive with '-f, --file'."},
    {.Name = "resource-type",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Resource type of the policy definition. This option is exclusive with '-f, "
              "--file'."},
    {.Name = "resource",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Resource of the policy definition. This option is exclusive with '-f, --file'."},
    {.Name = "resource-group-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the resource group. This option is exclusive with '-f, --file' "
              "and '--resource-group-id'."},
    {.Name = "resource-group-id",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "ID of the resource group. This option is exclusive with '-f, --file' and "
              "'--resource-group-name'."},
};

class UserPolicyCommandBase : public Command {
 public:
  explicit UserPolicyCommandBase(SharedServices& services) : services_(services) {}

 protected:
  std::string AccountID();
  std::string Scope() { return "a/" + AccountID(); }
  std::string Operator();
  api::UserPolicyRepository& Policies();
  api::ResourceGroupRepository& Groups();

  // The user's unique ID, under which the identity service keeps the policies.
  Result<std::string> Subject(const std::string& user_name);

  Result<models::Policy> NewPolicy(const cmdline::Context& context);

  SharedServices& services_;
};

}  // namespace zt::commands::iam
