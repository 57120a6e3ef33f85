// The access policies of one user of the targeted account: list, show, create, delete and
// replace them. The user is named by the user ID of the account's user list; the identity
// service keeps the policies under the user's unique ID.
#include <utility>

#include "api/repositories/account_repository.h"
#include "api/repositories/policy_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/command.h"
#include "commands/iam/iam_commands.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "commands/kit/policy_document.h"
#include "commands/kit/requirements.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// The policy attributes that the create and update commands share.
constexpr command_registry::FlagDefinition kAttributeFlags[] = {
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
  std::string AccountID() { return services_.Config().Account().GUID; }
  std::string Scope() { return "a/" + AccountID(); }
  std::string Operator() { return EntityNameColor(services_.Config().Username()); }
  api::UserPolicyRepository& Policies() { return services_.Locator().UserPolicyRepository(); }
  api::ResourceGroupRepository& Groups() { return services_.Locator().ResourceGroupRepository(); }

  // The user's unique ID, under which the identity service keeps the policies.
  Result<std::string> Subject(const std::string& user_name) {
    auto user = kit::GetAccountUser(AccountID(), user_name, services_.Locator().AccountRepository());
    if (!user) return Fail(user.error());
    if (user->QeltUniqueId.empty()) {
      return Fail(i18n::T("Invalid state of user {{.Name}}. Check the user account.",
                          {{"Name", EntityNameColor(user_name)}}));
    }
    return user->QeltUniqueId;
  }

  Result<models::Policy> NewPolicy(const cmdline::Context& context) {
    return kit::NewPolicy(context, services_.Config(), services_.Locator().ServiceRoleRepository(),
                          Groups(), services_.UI());
  }

  SharedServices& services_;
};

class UserPolicies final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T(
        "Getting policies of user {{.TargetUserName}} under current account as {{.OperatorName}}...",
        {{"TargetUserName", EntityNameColor(user)}, {"OperatorName", Operator()}}));
    auto subject = Subject(user);
    if (!subject) return Fail(subject.error());
    auto policies = Policies().List(Scope(), *subject);
    if (!policies) return Fail(policies.error());
    ui.Ok();
    return kit::PrintPolicies(*policies, ui, Groups());
  }
};

class UserPolicy final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    const std::string policy_id = context.Arg(1);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T("Getting policy {{.PolicyID}} of user {{.TargetUserName}} under current "
                   "account as {{.OperatorName}}...",
                   {{"PolicyID", EntityNameColor(policy_id)},
                    {"TargetUserName", EntityNameColor(user)},
                    {"OperatorName", Operator()}}));
    auto subject = Subject(user);
    if (!subject) return Fail(subject.error());
    auto policy = Policies().Get(Scope(), *subject, policy_id);
    if (!policy) return Fail(policy.error());
    ui.Ok();
    return kit::PrintPolicy(*policy, ui, Groups());
  }
};

class UserPolicyCreate final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    if (Status ok = kit::CheckFileOrFlags(context); !ok) return ok;
    if (context.IsSet("file") || context.IsSet("roles")) {
      if (Status ok = kit::CheckOneGroupFlag(context); !ok) return ok;
    } else {
      return Fail(kit::RolesRequired());
    }
    const std::string user = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T(
        "Creating policy under current account for user {{.TargetUserName}} as {{.OperatorName}}...",
        {{"TargetUserName", EntityNameColor(user)}, {"OperatorName", Operator()}}));
    auto policy = NewPolicy(context);
    if (!policy) return Fail(policy.error());
    auto subject = Subject(user);
    if (!subject) return Fail(subject.error());
    auto created = Policies().Create(Scope(), *subject, *policy);
    if (!created) return Fail(created.error());
    kit::ShowChangedPolicy(i18n::T("User policy is successfully created"), *created, ui, Groups());
    return {};
  }
};

class UserPolicyDelete final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    const std::string policy_id = context.Arg(1);
    return kit::DeletePolicy(
        {.question = i18n::T(
             "Do you really want to remove policy {{.PolicyID}} under current account for "
             "user {{.UserName}}?(Y/N)",
             {{"PolicyID", EntityNameColor(policy_id)}, {"UserName", EntityNameColor(user)}}),
         .progress = i18n::T("Deleting policy {{.PolicyID}} under current account for user "
                             "{{.TargetUser}} as {{.OperatorName}}...",
                             {{"PolicyID", EntityNameColor(policy_id)},
                              {"TargetUser", EntityNameColor(user)},
                              {"OperatorName", Operator()}}),
         .remove = [&]() -> Status {
           auto subject = Subject(user);
           if (!subject) return Fail(subject.error());
           return Policies().Delete(Scope(), *subject, policy_id);
         },
         .done = i18n::T("Policy {{.PolicyID}} was successfully deleted",
                         {{"PolicyID", EntityNameColor(policy_id)}})},
        context.Bool("force"), services_.UI());
  }
};

class UserPolicyUpdate final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    if (Status ok = kit::CheckFileOrFlags(context); !ok) return ok;
    if (Status ok = kit::CheckOneGroupFlag(context); !ok) return ok;
    const std::string user = context.Arg(0);
    const std::string policy_id = context.Arg(1);
    std::string version = context.String("version");
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T(
        "Updating policy under current account for user {{.TargetUser}} as {{.OperatorName}}...",
        {{"TargetUser", EntityNameColor(user)}, {"OperatorName", Operator()}}));
    auto subject = Subject(user);
    if (!subject) return Fail(subject.error());
    // Read also with a version given: a policy that cannot be read is not replaced.
    auto stored = Policies().Get(Scope(), *subject, policy_id);
    if (!stored) return Fail(stored.error());
    if (version.empty()) version = stored->Version;
    auto policy = NewPolicy(context);
    if (!policy) return Fail(policy.error());
    auto updated = Policies().Update(Scope(), *subject, policy_id, *policy, version);
    if (!updated) return Fail(updated.error());
    kit::ShowChangedPolicy(i18n::T("User policy is successfully updated"), *updated, ui, Groups());
    return {};
  }
};

}  // namespace

constexpr CommandDefinition kUserPolicies = {
    .Position = 58,
    .Metadata = {.Namespace = "iam",
                 .Name = "user-policies",
                 .Description = "List policies of a user",
                 .Usage = "${COMMAND_NAME} iam user-policies USER_NAME"},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserPolicies>,
};

constexpr CommandDefinition kUserPolicy = {
    .Position = 59,
    .Metadata = {.Namespace = "iam",
                 .Name = "user-policy",
                 .Description = "Display details of a user policy",
                 .Usage = "${COMMAND_NAME} iam user-policy USER_NAME POLICY_ID"},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserPolicy>,
};
namespace {

std::string UserPolicyCreateUsage() {
  return i18n::T(
             "${COMMAND_NAME} iam user-policy-create USER_NAME {-f, --file JSON_FILE | --roles "
             "ROLE_NAME1,ROLE_NAME2... [--service-name SERVICE_NAME] [--service-instance "
             "SERVICE_INSTANCE] [--region REGION] [--resource-type RESOURCE_TYPE] [--resource "
             "RESOURCE] [--resource-group-name RESOURCE_GROUP_NAME] [--resource-group-id "
             "RESOURCE_GROUP_ID]}") +
         "\n\n" +
         i18n::T(
             "EXAMPLE:\n"
             "    ${COMMAND_NAME} iam user-policy-create name@example.com -f @policy.json\n"
             "        Create a user policy from a JSON file\n"
             "    ${COMMAND_NAME} iam user-policy-create name@example.com --roles Administrator "
             "--service-name sample-service\n"
             "        Give name@example.com Administrator role for all resources of service "
             "sample-service\n"
             "    ${COMMAND_NAME} iam user-policy-create name@example.com --roles Editor "
             "--service-name sample-service --service-instance ServiceId-ade78e9f --region "
             "us-south --resource-type key --resource key123\n"
             "        Give name@example.com Editor role for resource key123 of service "
             "instance ServiceId-ade78e9f of sample-service in us-south\n"
             "    ${COMMAND_NAME} iam user-policy-create name@example.com --roles Operator "
             "--resource-type resource-group --resource dda27e49d2a1efca58083a01dfde18f6\n"
             "        Give name@example.com Operator role for resource group with ID "
             "dda27e49d2a1efca58083a01dfde18f6\n"
             "    ${COMMAND_NAME} iam user-policy-create name@example.com --roles Viewer "
             "--resource-group-name sample-resource-group\n"
             "        Give name@example.com Viewer role for members of resource group "
             "sample-resource-group\n"
             "    ${COMMAND_NAME} iam user-policy-create name@example.com --roles Viewer "
             "--resource-group-id dda27e49d2a1efca58083a01dfde18f6\n"
             "        Give name@example.com Viewer role for members of resource group with "
             "ID dda27e49d2a1efca58083a01dfde18f6");
}

}  // namespace

constexpr command_registry::FlagDefinition kUserPolicyCreateOwnFlags[] = {
    {.Name = "f, file",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "JSON file of policy definition"},
};

constexpr auto kUserPolicyCreateFlags =
    command_registry::JoinFlags(kUserPolicyCreateOwnFlags, kAttributeFlags);

constexpr CommandDefinition kUserPolicyCreate = {
    .Position = 60,
    .Metadata = {.Namespace = "iam",
                 .Name = "user-policy-create",
                 .Description = "Create a user policy for resources in current account",
                 .MakeUsage = &UserPolicyCreateUsage,
                 .Flags = kUserPolicyCreateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserPolicyCreate>,
};

constexpr command_registry::FlagDefinition kUserPolicyDeleteFlags[] = {
    {.Name = "force, f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

constexpr CommandDefinition kUserPolicyDelete = {
    .Position = 62,
    .Metadata = {.Namespace = "iam",
                 .Name = "user-policy-delete",
                 .Description = "Delete a user policy",
                 .Usage = "${COMMAND_NAME} iam user-policy-delete USER_ID POLICY_ID [-f, --force]",
                 .Flags = kUserPolicyDeleteFlags},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserPolicyDelete>,
};
namespace {

std::string UserPolicyUpdateUsage() {
  return i18n::T(
             "${COMMAND_NAME} iam user-policy-update USER_NAME POLICY_ID [-v, --version "
             "VERSION] {-f, --file JSON_FILE | [--roles ROLE_NAME1,ROLE_NAME2...] "
             "[--service-name SERVICE_NAME] [--service-instance SERVICE_INSTANCE] [--region "
             "REGION] [--resource-type RESOURCE_TYPE] [--resource RESOURCE] "
             "[--resource-group-name RESOURCE_GROUP_NAME] [--resource-group-id "
             "RESOURCE_GROUP_ID]}") +
         "\n\n" +
         i18n::T(
             "EXAMPLE:\n"
             "    ${COMMAND_NAME} iam user-policy-update name@example.com user-policy-id -f "
             "@policy.json\n"
             "        Update user policy with the one in JSON file\n"
             "    ${COMMAND_NAME} iam user-policy-update name@example.com user-policy-id "
             "--roles Administrator --service-name sample-service\n"
             "        Update user policy to give name@example.com Administrator role for all "
             "resources of service sample-service\n"
             "    ${COMMAND_NAME} iam user-policy-update name@example.com user-policy-id "
             "--roles Editor --service-name sample-service --service-instance "
             "ServiceId-ade78e9f --region us-south --resource-type key --resource key123\n"
             "        Update user policy to give name@example.com Editor role for resource "
             "key123 of service instance ServiceId-ade78e9f of sample-service in us-south\n"
             "    ${COMMAND_NAME} iam user-policy-update name@example.com user-policy-id "
             "--roles Operator --resource-type resource-group --resource "
             "dda27e49d2a1efca58083a01dfde18f6\n"
             "        Update user policy to give name@example.com Operator role for resource "
             "group with ID dda27e49d2a1efca58083a01dfde18f6\n"
             "    ${COMMAND_NAME} iam user-policy-update name@example.com user-policy-id "
             "--roles Viewer --resource-group-name sample-resource-group\n"
             "        Update user policy to give name@example.com Viewer role for members of "
             "resource group sample-resource-group\n"
             "    ${COMMAND_NAME} iam user-policy-update name@example.com user-policy-id "
             "--roles Viewer --resource-group-id dda27e49d2a1efca58083a01dfde18f6\n"
             "        Update user policy to give name@example.com Viewer role for members of "
             "resource group with ID dda27e49d2a1efca58083a01dfde18f6");
}

}  // namespace

constexpr command_registry::FlagDefinition kUserPolicyUpdateOwnFlags[] = {
    {.Name = "f, file",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "JSON file of policy definition"},
    {.Name = "v, version",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Version of the service policy"},
};

constexpr auto kUserPolicyUpdateFlags =
    command_registry::JoinFlags(kUserPolicyUpdateOwnFlags, kAttributeFlags);

constexpr CommandDefinition kUserPolicyUpdate = {
    .Position = 61,
    .Metadata = {.Namespace = "iam",
                 .Name = "user-policy-update",
                 .Description = "Update a user policy for resources in current account",
                 .MakeUsage = &UserPolicyUpdateUsage,
                 .Flags = kUserPolicyUpdateFlags},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserPolicyUpdate>,
};

}  // namespace zt::commands::iam
