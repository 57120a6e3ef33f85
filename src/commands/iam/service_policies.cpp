// The access policies of a service ID of the targeted account, named by the service ID's
// name: list and show them (also as JSON, one compact line per policy), create, replace and
// delete them. In create and update "-f" is the file, so force is "-F".
#include <utility>

#include "api/repositories/api_key_repository.h"
#include "api/repositories/policy_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/command.h"
#include "commands/iam/iam_commands.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "commands/kit/policy_document.h"
#include "commands/kit/requirements.h"
#include "commands/kit/service_ids.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// The policy flags that the create and update commands share; each has a force flag of its
// own between them.
constexpr command_registry::FlagDefinition kPolicyFlags[] = {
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

constexpr command_registry::FlagDefinition kPolicyGroupFlags[] = {
    {.Name = "resource-group-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the resource group. This option is exclusive with '-f, --file' "
              "and '--resource-group-id'."},
    {.Name = "resource-group-id",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "ID of the resource group. This option is exclusive with '-f, --file' and "
              "'--resource-group-name'."},
};

bool AnyGiven(const cmdline::Context& context, std::initializer_list<const char*> flags) {
  for (const char* flag : flags) {
    if (context.IsSet(flag)) return true;
  }
  return false;
}

class ServicePolicyCommandBase : public Command {
 public:
  explicit ServicePolicyCommandBase(SharedServices& services) : services_(services) {}

 protected:
  // "a/" and the account ID, from the account's CRN.
  std::string Scope() {
    sdk::crn::CRN crn = kit::GenerateBoundToCRN(services_.Config());
    return crn.ScopeType + "/" + crn.Scope;
  }
  std::string User() { return EntityNameColor(services_.Config().Username()); }
  static std::string CurrentAccount() { return EntityNameColor(i18n::T("current account")); }
  api::ServicePolicyRepository& Policies() {
    return services_.Locator().ServicePolicyRepository();
  }
  api::ResourceGroupRepository& Groups() { return services_.Locator().ResourceGroupRepository(); }

  Result<std::string> IAMID(const cmdline::Context& context) {
    auto id = kit::GetServiceIDByName(kit::GenerateBoundToCRN(services_.Config()).String(), context.Arg(0),
                                 context.Bool("force"), services_.Locator().ServiceIDRepository(),
                                 services_.UI());
    if (!id) return Fail(id.error());
    return id->IAMID;
  }

  Result<models::Policy> NewPolicy(const cmdline::Context& context) {
    return kit::NewPolicy(context, services_.Config(), services_.Locator().ServiceRoleRepository(),
                          Groups(), services_.UI());
  }

  static Result<std::string> PolicyJson(const models::Policy& policy) {
    return toolkit::EncodeJson(policy);
  }

  SharedServices& services_;
};

class ServicePolicies final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T(
        "Getting all policies of service ID {{.ServiceIDName}} under {{.Scope}} as {{.UserName}}...",
        {{"ServiceIDName", EntityNameColor(context.Arg(0))},
         {"Scope", CurrentAccount()},
         {"UserName", User()}}));
    auto iam_id = IAMID(context);
    if (!iam_id) return Fail(iam_id.error());
    auto policies = Policies().List(Scope(), *iam_id);
    if (!policies) return Fail(policies.error());
    if (!context.Bool("json")) {
      ui.Ok();
      // A listing cut short at a failed look-up must not read as complete.
      return kit::PrintPolicies(*policies, ui, Groups());
    }
    if (policies->empty()) {
      ui.Ok();
      ui.Say(i18n::T("No policy found"));
      return {};
    }
    std::vector<std::string> lines;
    for (const models::Policy& policy : *policies) {
      auto line = PolicyJson(policy);
      if (!line) return Fail(line.error());
      lines.push_back(std::move(*line));
    }
    ui.Ok();
    for (const std::string& line : lines) {
      ui.Say(line);
      ui.Say("");
    }
    return {};
  }
};

class ServicePolicy final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    const std::string policy_id = context.Arg(1);
    ui.Say(i18n::T("Getting policy {{.PolicyID}} of service ID {{.ServiceIDName}} under "
                   "{{.Scope}} as {{.UserName}}...",
                   {{"PolicyID", EntityNameColor(policy_id)},
                    {"ServiceIDName", EntityNameColor(context.Arg(0))},
                    {"Scope", CurrentAccount()},
                    {"UserName", User()}}));
    auto iam_id = IAMID(context);
    if (!iam_id) return Fail(iam_id.error());
    auto policy = Policies().Get(Scope(), *iam_id, policy_id);
    if (!policy) return Fail(policy.error());
    ui.Ok();
    if (context.Bool("json")) {
      auto line = PolicyJson(*policy);
      if (!line) return Fail(line.error());
      ui.Say(*line);
      return {};
    }
    // A printout cut short at a failed look-up must not read as complete.
    return kit::PrintPolicy(*policy, ui, Groups());
  }
};

class ServicePolicyCreate final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  // The flags are checked before the login.
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    if (Status ok = kit::CheckFileOrFlags(context); !ok) return ok;
    if (!context.IsSet("file") && !context.IsSet("roles")) {
      return Fail(kit::RolesRequired());
    }
    if (Status ok = kit::CheckOneGroupFlag(context); !ok) return ok;
    return {};
  }

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T(
        "Creating policy under {{.Scope}} for service ID {{.ServiceIDName}} as {{.UserName}}...",
        {{"Scope", CurrentAccount()},
         {"ServiceIDName", EntityNameColor(context.Arg(0))},
         {"UserName", User()}}));
    auto policy = NewPolicy(context);
    if (!policy) return Fail(policy.error());
    auto iam_id = IAMID(context);
    if (!iam_id) return Fail(iam_id.error());
    auto created = Policies().Create(Scope(), *iam_id, *policy);
    if (!created) return Fail(created.error());
    kit::ShowChangedPolicy(i18n::T("Service policy is successfully created"), *created, ui,
                           Groups());
    return {};
  }
};

class ServicePolicyUpdate final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  // The flags are checked before the login.
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    if (context.IsSet("file") ==
        AnyGiven(context, {"roles", "service-name", "service-instance", "region", "resource-type",
                           "resource", "resource-group-name", "resource-group-id"})) {
      return Fail(i18n::T(
          "Specify either a JSON file of policy definition or at least one attribute to be updated"));
    }
    if (Status ok = kit::CheckOneGroupFlag(context); !ok) return ok;
    return {};
  }

  Status Run(cmdline::Context& context) override {
    std::string version = context.String("version");
    const std::string policy_id = context.Arg(1);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T("Updating policy {{.PolicyID}} under {{.Scope}} for service ID "
                   "{{.ServiceIDName}} as {{.UserName}}...",
                   {{"PolicyID", EntityNameColor(policy_id)},
                    {"Scope", CurrentAccount()},
                    {"ServiceIDName", EntityNameColor(context.Arg(0))},
                    {"UserName", User()}}));
    auto iam_id = IAMID(context);
    if (!iam_id) return Fail(iam_id.error());
    const std::string scope = Scope();
    auto stored = Policies().Get(scope, *iam_id, policy_id);
    if (!stored) return Fail(stored.error());
    if (version.empty()) version = stored->Version;
    auto policy = NewPolicy(context);
    if (!policy) return Fail(policy.error());
    auto updated = Policies().Update({scope, *iam_id, policy_id}, *policy, version);
    if (!updated) return Fail(updated.error());
    kit::ShowChangedPolicy(i18n::T("Service policy is successfully updated"), *updated, ui,
                           Groups());
    return {};
  }
};

class ServicePolicyDelete final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string policy_id = context.Arg(1);
    return kit::DeletePolicy(
        {.question =
             i18n::T("Really delete policy {{.PolicyID}} of service ID {{.ServiceIDName}} under "
                     "{{.Scope}} ?",
                     {{"PolicyID", EntityNameColor(policy_id)},
                      {"ServiceIDName", EntityNameColor(name)},
                      {"Scope", CurrentAccount()}}),
         .progress = i18n::T("Deleting policy {{.PolicyID}} under {{.Scope}} for service ID "
                             "{{.ServiceIDName}} as {{.UserName}}...",
                             {{"PolicyID", EntityNameColor(policy_id)},
                              {"Scope", CurrentAccount()},
                              {"ServiceIDName", EntityNameColor(name)},
                              {"UserName", User()}}),
         .remove = [&]() -> Status {
           auto iam_id = IAMID(context);
           if (!iam_id) return Fail(iam_id.error());
           return Policies().Delete({Scope(), *iam_id, policy_id});
         },
         .done = i18n::T("Policy {{.PolicyID}} is successfully deleted",
                         {{"PolicyID", EntityNameColor(policy_id)}})},
        context.Bool("force"), services_.UI());
  }
};

}  // namespace

constexpr command_registry::FlagDefinition kServicePoliciesFlags[] = {
    {.Name = "json", .Kind = cmdline::FlagKind::kBool, .Usage = "Display policy in JSON format"},
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Display service policies without confirmation"},
};

constexpr CommandDefinition kServicePolicies = {
    .Position = 53,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-policies",
                 .Description = "List all service policies of specified service",
                 .Usage =
                     "${COMMAND_NAME} iam service-policies SERVICE_ID_NAME [--json] [-f, --force]",
                 .Flags = kServicePoliciesFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicies>,
};

constexpr command_registry::FlagDefinition kServicePolicyFlags[] = {
    {.Name = "json", .Kind = cmdline::FlagKind::kBool, .Usage = "Display policy in JSON format"},
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Display service policy without confirmation"},
};

constexpr CommandDefinition kServicePolicy = {
    .Position = 54,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-policy",
                 .Description = "Display details of a service policy",
                 .Usage =
                     "${COMMAND_NAME} iam service-policy SERVICE_ID_NAME POLICY_ID [--json] [-f, "
                     "--force]",
                 .Flags = kServicePolicyFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicy>,
};

constexpr command_registry::FlagDefinition kServicePolicyCreateForceFlag[] = {
    {.Name = "F, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Create service policy without confirmation"},
};

constexpr auto kServicePolicyCreateFlags =
    command_registry::JoinFlags(kPolicyFlags, kServicePolicyCreateForceFlag, kPolicyGroupFlags);

constexpr CommandDefinition kServicePolicyCreate = {
    .Position = 55,
    .Metadata =
        {.Namespace = "iam",
         .Name = "service-policy-create",
         .Description = "Create a service policy",
         .Usage = "${COMMAND_NAME} iam service-policy-create SERVICE_ID_NAME {-f, --file JSON_FILE "
                  "| -r, --roles ROLE_NAME1,ROLE_NAME2... [--service-name SERVICE_NAME] "
                  "[--service-instance "
                  "SERVICE_INSTANCE] [--region REGION] [--resource-type RESOURCE_TYPE] [--resource "
                  "RESOURCE] [--resource-group-name RESOURCE_GROUP_NAME] [--resource-group-id "
                  "RESOURCE_GROUP_ID]} [-F, --force]",
         .Flags = kServicePolicyCreateFlags,
         .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicyCreate>,
};

constexpr command_registry::FlagDefinition kServicePolicyUpdateOwnFlags[] = {
    {.Name = "v, version",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Version of the service policy"},
};

constexpr command_registry::FlagDefinition kServicePolicyUpdateForceFlag[] = {
    {.Name = "F, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Update service policy without confirmation"},
};

constexpr auto kServicePolicyUpdateFlags = command_registry::JoinFlags(
    kServicePolicyUpdateOwnFlags, kPolicyFlags, kServicePolicyUpdateForceFlag, kPolicyGroupFlags);

constexpr CommandDefinition kServicePolicyUpdate = {
    .Position = 56,
    .Metadata =
        {.Namespace = "iam",
         .Name = "service-policy-update",
         .Description = "Update a service policy",
         .Usage =
             "${COMMAND_NAME} iam service-policy-update SERVICE_ID_NAME POLICY_ID [-v, "
             "--version VERSION] {-f, --file JSON_FILE | [-r, --roles ROLE_NAME1,ROLE_NAME2...] "
             "[--service-name SERVICE_NAME] [--service-instance SERVICE_INSTANCE] [--region "
             "REGION] [--resource-type RESOURCE_TYPE] [--resource RESOURCE] [--resource-group-name "
             "RESOURCE_GROUP_NAME] [--resource-group-id RESOURCE_GROUP_ID]} [-F, --force]",
         .Flags = kServicePolicyUpdateFlags,
         .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicyUpdate>,
};

constexpr command_registry::FlagDefinition kServicePolicyDeleteFlags[] = {
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = kit::kDeleteWithoutConfirmationUsage},
};

constexpr CommandDefinition kServicePolicyDelete = {
    .Position = 57,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-policy-delete",
                 .Description = "Delete a service policy",
                 .Usage =
                     "${COMMAND_NAME} iam service-policy-delete SERVICE_ID_NAME POLICY_ID [-f, "
                     "--force]",
                 .Flags = kServicePolicyDeleteFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicyDelete>,
};

}  // namespace zt::commands::iam
