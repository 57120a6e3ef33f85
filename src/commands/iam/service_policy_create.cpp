// iam service-policy-create: a new policy for a service ID, from a JSON file or from the
// flags; "-f" is the file, so force is "-F".
#include "api/repositories/policy_repository.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/policy_command.h"
#include "commands/kit/policy_document.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Creates a policy for a service ID from either a JSON file or flags. The flag rules are checked
// first, before the login requirements. Run then builds the policy, resolves the service ID's name
// to an IAM ID and sends both with the account scope to the repository. Each step must succeed
// before the next one starts.
class ServicePolicyCreate final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  // The flags are checked before the login.
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    if (Status ok = kit::CheckFileOrFlags(context); !ok) return ok;
    // Without a file the roles are the one attribute that must be given. For example, --region
    // alone is refused here, while --roles alone passes.
    if (!context.IsSet("file") && !context.IsSet("roles")) {
      return Fail(kit::RolesRequired());
    }
    // The group flags have a check of their own, run only once the choice between file and flags
    // has passed.
    if (Status ok = kit::CheckOneGroupFlag(context); !ok) return ok;
    return {};
  }

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Creating policy under {{.Scope}} for service ID {{.ServiceIDName}} as {{.UserName}}...",
        {{"Scope", CurrentAccount()},
         {"ServiceIDName", EntityNameColor(context.Arg(0))},
         {"UserName", User()}}));
    // The policy is built before the service ID is looked up, so an error in the file or flags is
    // reported without that lookup.
    auto policy = NewPolicy(context);
    if (!policy) return Fail(policy.error());
    auto iam_id = IAMID(context);
    if (!iam_id) return Fail(iam_id.error());
    // Create takes the scope, the IAM ID and the policy; the policy itself is passed as NewPolicy
    // built it.
    auto created = Policies().Create(Scope(), *iam_id, *policy);
    if (!created) return Fail(created.error());
    // Shows the policy the repository returned, not the one sent. The groups repository goes along
    // for the printout.
    kit::ShowChangedPolicy(runtime::i18n::T("Service policy is successfully created"), *created, ui,
                           Groups());
    return {};
  }
};

}  // namespace

// The shared attribute flags already use "f" for the file, so force takes the capital letter. The
// long name stays "force", which is what IAMID reads.
constexpr runtime::command_registry::FlagDefinition kServicePolicyCreateForceFlag[] = {
    {.Name = "F, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Create service policy without confirmation"},
};

// Joins the shared attributes, this command's force flag and the group flags in that order into
// one array. It is a named constant because the definition below refers to it.
constexpr auto kServicePolicyCreateFlags = runtime::command_registry::JoinFlags(
    kServicePolicyAttributeFlags, kServicePolicyCreateForceFlag, kPolicyGroupFlags);

constexpr CommandDefinition kServicePolicyCreate = {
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
         .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicyCreate>,
};

}  // namespace zt::commands::iam
