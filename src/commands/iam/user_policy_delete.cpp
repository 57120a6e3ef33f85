// iam user-policy-delete: one policy of a user removed, after a yes or with force.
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

class UserPolicyDelete final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  // Only describes the deletion; kit::DeletePolicy gets the texts, the action, the force flag and
  // the UI, and its status is the result.
  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    const std::string policy_id = context.Arg(1);
    // All three texts, the success message included, are built before DeletePolicy starts, so the
    // operator's name is read even if the user then says no.
    return kit::DeletePolicy(
        {.question = runtime::i18n::T(
             "Do you really want to remove policy {{.PolicyID}} under current account for "
             "user {{.UserName}}?(Y/N)",
             {{"PolicyID", EntityNameColor(policy_id)}, {"UserName", EntityNameColor(user)}}),
         .progress =
             runtime::i18n::T("Deleting policy {{.PolicyID}} under current account for user "
                              "{{.TargetUser}} as {{.OperatorName}}...",
                              {{"PolicyID", EntityNameColor(policy_id)},
                               {"TargetUser", EntityNameColor(user)},
                               {"OperatorName", Operator()}}),
         .remove = [&]() -> Status {
           // An unknown user therefore shows up only when the action runs, not before the question
           // is put together.
           auto subject = Subject(user);
           if (!subject) return Fail(subject.error());
           // Delete has no policy to give back, so its status is passed on directly and tells
           // DeletePolicy how the removal went.
           return Policies().Delete(Scope(), *subject, policy_id);
         },
         .done = runtime::i18n::T("Policy {{.PolicyID}} was successfully deleted",
                                  {{"PolicyID", EntityNameColor(policy_id)}})},
        context.Bool("force"), services_.UI());
  }
};

}  // namespace

// Run reads this flag by its long name, "force"; renaming it here means changing the Bool call
// there as well.
constexpr runtime::command_registry::FlagDefinition kUserPolicyDeleteFlags[] = {
    {.Name = "force, f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// Exactly(2) matches the two positions Run reads: Arg(0) for the user and Arg(1) for the policy
// ID.
constexpr CommandDefinition kUserPolicyDelete = {
    .Metadata = {.Namespace = "iam",
                 .Name = "user-policy-delete",
                 .Description = "Delete a user policy",
                 .Usage = "${COMMAND_NAME} iam user-policy-delete USER_ID POLICY_ID [-f, --force]",
                 .Flags = kUserPolicyDeleteFlags},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserPolicyDelete>,
};

}  // namespace zt::commands::iam
