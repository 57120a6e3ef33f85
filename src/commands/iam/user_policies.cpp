// iam user-policies: the policies of one user of the targeted account.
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

class UserPolicies final : public UserPolicyCommandBase {
 public:
  using UserPolicyCommandBase::UserPolicyCommandBase;

  // Nothing is listed until the name has been turned into a unique ID, and either failing call
  // ends the command with its own error.
  Status Run(cmdline::Context& context) override {
    const std::string user = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Getting policies of user {{.TargetUserName}} under current account as "
        "{{.OperatorName}}...",
        {{"TargetUserName", EntityNameColor(user)}, {"OperatorName", Operator()}}));
    // The repository is asked by unique ID, not by the typed name, so this look-up has to come
    // before List.
    auto subject = Subject(user);
    if (!subject) return Fail(subject.error());
    auto policies = Policies().List(Scope(), *subject);
    if (!policies) return Fail(policies.error());
    // Said only after both calls succeeded, so a failed command shows its progress line but no OK.
    ui.Ok();
    // The printer's status becomes the command's result, so an error can still follow the OK.
    return kit::PrintPolicies(*policies, ui, Groups());
  }
};

}  // namespace

// Exactly(1) matches the single Arg(0) that Run reads; change the two together.
constexpr CommandDefinition kUserPolicies = {
    .Metadata = {.Namespace = "iam",
                 .Name = "user-policies",
                 .Description = "List policies of a user",
                 .Usage = "${COMMAND_NAME} iam user-policies USER_NAME"},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<UserPolicies>,
};

}  // namespace zt::commands::iam
