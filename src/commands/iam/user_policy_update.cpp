// iam user-policy-update: a user's policy replaced, from a JSON file or from the flags, at
// the stored version unless one is given.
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

class UserPolicyUpdate final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  // Checks the flags, resolves the user, reads the stored policy, builds the new one and sends it.
  // Each step returns its error at once, so Update is reached only when all before it succeeded.
  Status Run(cmdline::Context& context) override {
    if (Status ok = kit::CheckFileOrFlags(context); !ok) return ok;
    // Runs whichever flags are set. Unlike create, this command does not itself insist on a file
    // or roles before going on.
    if (Status ok = kit::CheckOneGroupFlag(context); !ok) return ok;
    const std::string user = context.Arg(0);
    const std::string policy_id = context.Arg(1);
    // Kept changeable because the stored version may fill it in below; an empty text counts as no
    // version given.
    std::string version = context.String("version");
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Updating policy under current account for user {{.TargetUser}} as {{.OperatorName}}...",
        {{"TargetUser", EntityNameColor(user)}, {"OperatorName", Operator()}}));
    // Needed before the read as well as the update, since both address the policy by the user's
    // unique ID.
    auto subject = Subject(user);
    if (!subject) return Fail(subject.error());
    // Read also with a version given: a policy that cannot be read is not replaced.
    auto stored = Policies().Get(Scope(), *subject, policy_id);
    // A wrong policy ID ends the command here, before the new policy is built from the file or
    // flags.
    if (!stored) return Fail(stored.error());
    // With a stored version of "5" and no flag, "5" is sent; with `-v 4`, "4" is sent and the
    // stored one is ignored.
    if (version.empty()) version = stored->Version;
    // Built from the command line without a look at the stored policy, which supplies nothing but
    // its version. Nothing is merged here: a region held by the old policy is not carried over
    // when the flag is left out.
    auto policy = NewPolicy(context);
    if (!policy) return Fail(policy.error());
    // The policy ID comes from the argument and the version from the step above; both go beside
    // the new policy as separate values.
    auto updated = Policies().Update(Scope(), *subject, policy_id, *policy, version);
    if (!updated) return Fail(updated.error());
    // Shows the policy that Update returned, not the one built from the flags. The command
    // succeeds from here on, whatever the display does.
    kit::ShowChangedPolicy(runtime::i18n::T("User policy is successfully updated"), *updated, ui,
                           Groups());
    return {};
  }
};

// Called through MakeUsage, because a translated text is made at run time and cannot sit in the
// constexpr definition. Syntax and examples are separate translation texts joined by a blank line;
// here the roles stand in brackets as optional, unlike in create.
std::string UserPolicyUpdateUsage() {
  return runtime::i18n::T(
             "${COMMAND_NAME} iam user-policy-update USER_NAME POLICY_ID [-v, --version "
             "VERSION] {-f, --file JSON_FILE | [--roles ROLE_NAME1,ROLE_NAME2...] "
             "[--service-name SERVICE_NAME] [--service-instance SERVICE_INSTANCE] [--region "
             "REGION] [--resource-type RESOURCE_TYPE] [--resource RESOURCE] "
             "[--resource-group-name RESOURCE_GROUP_NAME] [--resource-group-id "
             "RESOURCE_GROUP_ID]}") +
         "\n\n" +
         runtime::i18n::T(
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

// The version flag belongs to update alone, since create has no stored policy to match. Run reads
// both flags by their long names, "file" and "version".
constexpr runtime::command_registry::FlagDefinition kUserPolicyUpdateOwnFlags[] = {
    {.Name = "f, file",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "JSON file of policy definition"},
    {.Name = "v, version",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Version of the service policy"},
};

// Own flags come first, then the attribute flags shared with create, then the group flags. Adding
// an attribute to the shared list offers it in both commands.
constexpr auto kUserPolicyUpdateFlags = runtime::command_registry::JoinFlags(
    kUserPolicyUpdateOwnFlags, kUserPolicyAttributeFlags, kPolicyGroupFlags);

// Exactly(2) matches Arg(0), the user, and Arg(1), the policy ID; the version is a flag and does
// not count as an argument.
constexpr CommandDefinition kUserPolicyUpdate = {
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
