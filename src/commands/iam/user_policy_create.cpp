// iam user-policy-create: a new policy for a user, from a JSON file or from the flags.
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

class UserPolicyCreate final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  // Checks the flags, builds the policy, looks up the user and only then creates. The order puts
  // the flag checks ahead of any output, so a wrong set of flags fails without a progress line.
  Status Run(cmdline::Context& context) override {
    // The check's own status is returned unchanged, so its message reaches the user as it is.
    if (Status ok = kit::CheckFileOrFlags(context); !ok) return ok;
    // A policy needs a file or roles as its source, and the group flags are checked only once one
    // of them is there. `--region us-south` alone ends in the roles-required error, while `--roles
    // Viewer` goes on to the group check.
    if (context.IsSet("file") || context.IsSet("roles")) {
      if (Status ok = kit::CheckOneGroupFlag(context); !ok) return ok;
    } else {
      return Fail(kit::RolesRequired());
    }
    const std::string user = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Creating policy under current account for user {{.TargetUserName}} as "
        "{{.OperatorName}}...",
        {{"TargetUserName", EntityNameColor(user)}, {"OperatorName", Operator()}}));
    // Built before the user is looked up, so a faulty file or flag is reported first, even when
    // the user name is wrong too.
    auto policy = NewPolicy(context);
    if (!policy) return Fail(policy.error());
    auto subject = Subject(user);
    if (!subject) return Fail(subject.error());
    // Reached only when the flags, the policy and the user's ID have all passed. The result is the
    // created policy, which is what gets shown, not the one sent.
    auto created = Policies().Create(Scope(), *subject, *policy);
    if (!created) return Fail(created.error());
    // Comes after the policy exists, and the command then returns success whatever the display
    // did.
    kit::ShowChangedPolicy(runtime::i18n::T("User policy is successfully created"), *created, ui,
                           Groups());
    return {};
  }
};

// A function and not a constant, because the text is translated and joined at run time while the
// command definition is constexpr. The syntax and the examples are translated as two separate
// texts, so editing one leaves the translation key of the other as it was.
std::string UserPolicyCreateUsage() {
  return runtime::i18n::T(
             "${COMMAND_NAME} iam user-policy-create USER_NAME {-f, --file JSON_FILE | --roles "
             "ROLE_NAME1,ROLE_NAME2... [--service-name SERVICE_NAME] [--service-instance "
             "SERVICE_INSTANCE] [--region REGION] [--resource-type RESOURCE_TYPE] [--resource "
             "RESOURCE] [--resource-group-name RESOURCE_GROUP_NAME] [--resource-group-id "
             "RESOURCE_GROUP_ID]}") +
         "\n\n" +
         runtime::i18n::T(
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

// Only the file flag is declared here; the attribute flags are shared with the update command. Run
// asks for it by the long name, "file".
constexpr runtime::command_registry::FlagDefinition kUserPolicyCreateOwnFlags[] = {
    {.Name = "f, file",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "JSON file of policy definition"},
};

// Joined at compile time so that the constexpr definition below can use it. A change to the shared
// attribute flags alters both create and update.
constexpr auto kUserPolicyCreateFlags = runtime::command_registry::JoinFlags(
    kUserPolicyCreateOwnFlags, kUserPolicyAttributeFlags, kPolicyGroupFlags);

// Exactly(1) matches Arg(0), the user; everything else comes from flags. The usage is given as a
// function through MakeUsage, not as a fixed text.
constexpr CommandDefinition kUserPolicyCreate = {
    .Metadata = {.Namespace = "iam",
                 .Name = "user-policy-create",
                 .Description = "Create a user policy for resources in current account",
                 .MakeUsage = &UserPolicyCreateUsage,
                 .Flags = kUserPolicyCreateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserPolicyCreate>,
};

}  // namespace zt::commands::iam
