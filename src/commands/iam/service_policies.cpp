// iam service-policies: the policies of a service ID of the targeted account, as a listing
// or as JSON, one compact line per policy.
#include <utility>
#include <vector>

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

// Resolves the service ID's name to its IAM ID, fetches the policies stored under that ID in the
// account's scope, and shows them as a listing or as JSON. The base class supplies the lookup, the
// scope and the repositories. An error in the lookup or the fetch returns before OK is printed.
class ServicePolicies final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Getting all policies of service ID {{.ServiceIDName}} under {{.Scope}} as "
        "{{.UserName}}...",
        {{"ServiceIDName", EntityNameColor(context.Arg(0))},
         {"Scope", CurrentAccount()},
         {"UserName", User()}}));
    // Policies are filed under the IAM ID, not under the name or UUID, so the name has to be
    // resolved first.
    auto iam_id = IAMID(context);
    if (!iam_id) return Fail(iam_id.error());
    auto policies = Policies().List(Scope(), *iam_id);
    if (!policies) return Fail(policies.error());
    if (!context.Bool("json")) {
      ui.Ok();
      // A listing cut short at a failed look-up must not read as complete.
      return kit::PrintPolicies(*policies, ui, Groups());
    }
    // Reached only with --json; the listing form has returned above and leaves an empty list to
    // PrintPolicies.
    if (policies->empty()) {
      ui.Ok();
      ui.Say(runtime::i18n::T("No policy found"));
      return {};
    }
    // All policies are encoded before OK or any line is printed. If the third of three fails to
    // encode, the command returns the error and the first two are not shown either.
    std::vector<std::string> lines;
    for (const api::models::Policy& policy : *policies) {
      auto line = PolicyJson(policy);
      if (!line) return Fail(line.error());
      lines.push_back(std::move(*line));
    }
    ui.Ok();
    for (const std::string& line : lines) {
      ui.Say(line);
      // An empty line follows each policy, the last one included, so two policies give four lines.
      ui.Say("");
    }
    return {};
  }
};

}  // namespace

// Run reads only json itself; force is read by IAMID when it looks up the service ID by name.
constexpr runtime::command_registry::FlagDefinition kServicePoliciesFlags[] = {
    {.Name = "json", .Kind = cmdline::FlagKind::kBool, .Usage = "Display policy in JSON format"},
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Display service policies without confirmation"},
};

// The one argument is the service ID's name, which both the progress line and IAMID read as
// Arg(0).
constexpr CommandDefinition kServicePolicies = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-policies",
                 .Description = "List all service policies of specified service",
                 .Usage =
                     "${COMMAND_NAME} iam service-policies SERVICE_ID_NAME [--json] [-f, --force]",
                 .Flags = kServicePoliciesFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicies>,
};

}  // namespace zt::commands::iam
