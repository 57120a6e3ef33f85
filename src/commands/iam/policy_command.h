// What the policy commands of users and of service IDs share: the resource groups, the new
// policy read from the flags and, for each family, its scope, its subject, its repository
// and the attribute flags of its create and update commands.
#pragma once

#include <string>

#include "api/models/policy.h"
#include "commands/command.h"
#include "toolkit/error.h"

namespace zt::api::repositories {
class ResourceGroupRepository;
class ServicePolicyRepository;
class UserPolicyRepository;
}  // namespace zt::api::repositories

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::iam {

class PolicyCommandBase : public Command {
 public:
  explicit PolicyCommandBase(SharedServices& services) : services_(services) {}

 protected:
  api::repositories::ResourceGroupRepository& Groups();
  Result<api::models::Policy> NewPolicy(const cmdline::Context& context);

  SharedServices& services_;
};

inline constexpr const char* kPolicyRolesUsage =
    "Role names of the policy definition. For supported roles of a specific service, run "
    "'${COMMAND_NAME} iam roles --service SERVICE_NAME'. This option is exclusive with '-f, "
    "--file'.";

// The resource group flags of every policy create and update command, last of their flags.
inline constexpr runtime::command_registry::FlagDefinition kPolicyGroupFlags[] = {
    {.Name = "resource-group-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the resource group. This option is exclusive with '-f, --file' "
              "and '--resource-group-id'."},
    {.Name = "resource-group-id",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "ID of the resource group. This option is exclusive with '-f, --file' and "
              "'--resource-group-name'."},
};

// The policy attributes that the create and update commands of user policies share, before
// the resource group flags.
inline constexpr runtime::command_registry::FlagDefinition kUserPolicyAttributeFlags[] = {
    {.Name = "roles", .Kind = cmdline::FlagKind::kString, .Usage = kPolicyRolesUsage},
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
};

class UserPolicyCommandBase : public PolicyCommandBase {
 public:
  using PolicyCommandBase::PolicyCommandBase;

 protected:
  std::string AccountID();
  std::string Scope() { return "a/" + AccountID(); }
  std::string Operator();
  api::repositories::UserPolicyRepository& Policies();

  // The user's unique ID, under which the identity service keeps the policies.
  Result<std::string> Subject(const std::string& user_name);
};

// The policy flags that the create and update commands share; each has a force flag of its
// own between them.
inline constexpr runtime::command_registry::FlagDefinition kServicePolicyAttributeFlags[] = {
    {.Name = "f, file",
     .Kind = cmdline::FlagKind::kString,
     .Usage =
         "JSON file of policy definition. This is exclusive with '-r, --roles', '--service-name', "
         "'--service-instance', '--region', '--resource-type', '--resource', "
         "'--resource-group-name' "
         "and '--resource-group-id' flags."},
    {.Name = "r, roles", .Kind = cmdline::FlagKind::kString, .Usage = kPolicyRolesUsage},
    {.Name = "service-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Service name of the policy definition. This is exclusive with '-f, --file' "
              "flag."},
    {.Name = "service-instance",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Service instance of the policy definition. This is exclusive with '-f, "
              "--file' flag."},
    {.Name = "region",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Region of the policy definition. This is exclusive with '-f, --file' flag."},
    {.Name = "resource-type",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Resource type of the policy definition. This is exclusive with '-f, --file' "
              "flag."},
    {.Name = "resource",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Resource of the policy definition. This is exclusive with '-f, --file' "
              "flag."},
};

class ServicePolicyCommandBase : public PolicyCommandBase {
 public:
  using PolicyCommandBase::PolicyCommandBase;

 protected:
  // "a/" and the account ID, from the account's CRN.
  std::string Scope();
  std::string User();
  static std::string CurrentAccount();
  api::repositories::ServicePolicyRepository& Policies();

  Result<std::string> IAMID(const cmdline::Context& context);

  static Result<std::string> PolicyJson(const api::models::Policy& policy);
};

}  // namespace zt::commands::iam
