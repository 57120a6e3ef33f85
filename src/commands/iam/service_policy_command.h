// What the service-policy commands share: the account's scope, the user's name, the
// repositories, the IAM ID of the service ID named by the first argument, the new policy
// read from the flags, a policy as one line of JSON, and the policy flags of create and
// update.
#pragma once

#include <string>

#include "api/models/policy.h"
#include "commands/command.h"
#include "toolkit/error.h"

namespace zt::api {
class ResourceGroupRepository;
class ServicePolicyRepository;
}  // namespace zt::api

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::iam {

// The policy flags that the create and update commands share; each has a force flag of its
// own between them.
inline constexpr command_registry::FlagDefinition kServicePolicyAttributeFlags[] = {
    {.Name = "f, file",
     .Kind = cmdline::FlagKind::kString,
     .Usage =
         "JSON file of policy definition. This is exclusive with '-r, --roles', '--service-name', "
         "'--service-instance', '--region', '--resource-type', '--resource', "
         "'--resource-group-name' "
         "and '--resource-group-id' flags."},
    {.Name = "r, roles",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Role names of the policy definition. For supported roles of a specific "
              "service, run '${COMMAND_NAME} iam roles --service SERVICE_NAME'. This option "
              "is exclusive with '-f, --file'."},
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

inline constexpr command_registry::FlagDefinition kServicePolicyGroupFlags[] = {
    {.Name = "resource-group-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the resource group. This option is exclusive with '-f, --file' "
              "and '--resource-group-id'."},
    {.Name = "resource-group-id",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "ID of the resource group. This option is exclusive with '-f, --file' and "
              "'--resource-group-name'."},
};

class ServicePolicyCommandBase : public Command {
 public:
  explicit ServicePolicyCommandBase(SharedServices& services) : services_(services) {}

 protected:
  // "a/" and the account ID, from the account's CRN.
  std::string Scope();
  std::string User();
  static std::string CurrentAccount();
  api::ServicePolicyRepository& Policies();
  api::ResourceGroupRepository& Groups();

  Result<std::string> IAMID(const cmdline::Context& context);

  Result<models::Policy> NewPolicy(const cmdline::Context& context);

  static Result<std::string> PolicyJson(const models::Policy& policy);

  SharedServices& services_;
};

}  // namespace zt::commands::iam
