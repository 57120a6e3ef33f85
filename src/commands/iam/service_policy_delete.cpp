// iam service-policy-delete: one policy of a service ID removed, after a yes or with force.
#include "api/repositories/policy_repository.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/policy_command.h"
#include "commands/kit/flag_texts.h"
#include "commands/kit/policy_document.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Prepares the question, messages and removal step for one policy and passes them to DeletePolicy
// with the force flag. The service ID's name is resolved to its IAM ID inside the removal step,
// not beforehand. An error there or in the repository becomes the status of that step.
class ServicePolicyDelete final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string policy_id = context.Arg(1);
    // The texts are all built before the call, so the user name and colored names are ready
    // whether or not the deletion goes ahead. Only remove is a callback; it captures locals and
    // the context by reference and may run only during this call.
    return kit::DeletePolicy(
        {.question = runtime::i18n::T(
             "Really delete policy {{.PolicyID}} of service ID {{.ServiceIDName}} under "
             "{{.Scope}} ?",
             {{"PolicyID", EntityNameColor(policy_id)},
              {"ServiceIDName", EntityNameColor(name)},
              {"Scope", CurrentAccount()}}),
         .progress =
             runtime::i18n::T("Deleting policy {{.PolicyID}} under {{.Scope}} for service ID "
                              "{{.ServiceIDName}} as {{.UserName}}...",
                              {{"PolicyID", EntityNameColor(policy_id)},
                               {"Scope", CurrentAccount()},
                               {"ServiceIDName", EntityNameColor(name)},
                               {"UserName", User()}}),
         .remove = [&]() -> Status {
           // The lookup is part of the removal, so a name that can't be resolved shows up only
           // when this step runs. IAMID reads the force flag from the same context that supplies
           // it to DeletePolicy below.
           auto iam_id = IAMID(context);
           if (!iam_id) return Fail(iam_id.error());
           // A policy is addressed by scope, IAM ID and policy ID, in that order. The repository's
           // status is returned as it is, so a refusal reaches DeletePolicy.
           return Policies().Delete({Scope(), *iam_id, policy_id});
         },
         .done = runtime::i18n::T("Policy {{.PolicyID}} is successfully deleted",
                                  {{"PolicyID", EntityNameColor(policy_id)}})},
        context.Bool("force"), services_.UI());
  }
};

}  // namespace

// One flag serves two places: the lookup by name in IAMID and the confirmation handled by
// DeletePolicy.
constexpr runtime::command_registry::FlagDefinition kServicePolicyDeleteFlags[] = {
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = kit::kDeleteWithoutConfirmationUsage},
};

// Both arguments are required, the name as Arg(0) and the policy ID as Arg(1), since Run uses them
// without checking.
constexpr CommandDefinition kServicePolicyDelete = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-policy-delete",
                 .Description = "Delete a service policy",
                 .Usage =
                     "${COMMAND_NAME} iam service-policy-delete SERVICE_ID_NAME POLICY_ID [-f, "
                     "--force]",
                 .Flags = kServicePolicyDeleteFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicyDelete>,
};

}  // namespace zt::commands::iam
