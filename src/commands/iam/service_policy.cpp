// iam service-policy: one policy of a service ID in detail, or as one line of JSON.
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

// Fetches one policy by its ID and shows it in detail or as a single line of JSON. The service
// ID's name is first resolved to an IAM ID, because the repository wants the account scope, the
// IAM ID and the policy ID together. A failure in either step returns before OK.
class ServicePolicy final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    // Arguments are positional: the service ID's name is Arg(0), which IAMID reads for itself, and
    // the policy ID is Arg(1).
    const std::string policy_id = context.Arg(1);
    ui.Say(
        runtime::i18n::T("Getting policy {{.PolicyID}} of service ID {{.ServiceIDName}} under "
                         "{{.Scope}} as {{.UserName}}...",
                         {{"PolicyID", EntityNameColor(policy_id)},
                          {"ServiceIDName", EntityNameColor(context.Arg(0))},
                          {"Scope", CurrentAccount()},
                          {"UserName", User()}}));
    // IAMID also reads the force flag from the context, which is why this command declares one
    // although Run never asks for it.
    auto iam_id = IAMID(context);
    if (!iam_id) return Fail(iam_id.error());
    // The policy ID is looked up within this service ID and account scope, not by itself.
    auto policy = Policies().Get(Scope(), *iam_id, policy_id);
    if (!policy) return Fail(policy.error());
    ui.Ok();
    if (context.Bool("json")) {
      // Encoding returns a result that has to be checked before its text is used; an error becomes
      // the command's status.
      auto line = PolicyJson(*policy);
      if (!line) return Fail(line.error());
      ui.Say(*line);
      return {};
    }
    // A printout cut short at a failed look-up must not read as complete.
    return kit::PrintPolicy(*policy, ui, Groups());
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServicePolicyFlags[] = {
    {.Name = "json", .Kind = cmdline::FlagKind::kBool, .Usage = "Display policy in JSON format"},
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Display service policy without confirmation"},
};

// Exactly(2) guarantees both the name and the policy ID, so Arg(0) and Arg(1) are read without
// further checks.
constexpr CommandDefinition kServicePolicy = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-policy",
                 .Description = "Display details of a service policy",
                 .Usage =
                     "${COMMAND_NAME} iam service-policy SERVICE_ID_NAME POLICY_ID [--json] [-f, "
                     "--force]",
                 .Flags = kServicePolicyFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicy>,
};

}  // namespace zt::commands::iam
