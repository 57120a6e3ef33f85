// iam user-policy: one policy of a user of the targeted account in detail.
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

class UserPolicy final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  // Resolves the user first, then fetches one policy by its ID; an error from either step is
  // returned before OK is said.
  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    const std::string policy_id = context.Arg(1);
    sdk::terminal::UI& ui = services_.UI();
    // Said before the first look-up, so the user sees what is being tried even when the user or
    // the policy cannot be found.
    ui.Say(
        runtime::i18n::T("Getting policy {{.PolicyID}} of user {{.TargetUserName}} under current "
                         "account as {{.OperatorName}}...",
                         {{"PolicyID", EntityNameColor(policy_id)},
                          {"TargetUserName", EntityNameColor(user)},
                          {"OperatorName", Operator()}}));
    auto subject = Subject(user);
    if (!subject) return Fail(subject.error());
    // Three values address the policy: the scope, the user's unique ID and the policy ID. For an
    // account with GUID abc the scope is "a/abc".
    auto policy = Policies().Get(Scope(), *subject, policy_id);
    if (!policy) return Fail(policy.error());
    ui.Ok();
    // The groups repository goes along to the printer, whose status is returned as the result of
    // the command.
    return kit::PrintPolicy(*policy, ui, Groups());
  }
};

}  // namespace

// Exactly(2) covers Arg(0), the user, and Arg(1), the policy ID; their order must agree with the
// usage text.
constexpr CommandDefinition kUserPolicy = {
    .Metadata = {.Namespace = "iam",
                 .Name = "user-policy",
                 .Description = "Display details of a user policy",
                 .Usage = "${COMMAND_NAME} iam user-policy USER_NAME POLICY_ID"},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserPolicy>,
};

}  // namespace zt::commands::iam
