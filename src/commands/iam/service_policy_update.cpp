// iam service-policy-update: a policy of a service ID replaced, from a JSON file or from
// the attributes given, at the stored version unless one is given; force is "-F".
#include <initializer_list>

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

// Replaces a stored policy of a service ID with one built from a JSON file or from flags. The flag
// rules are checked before the login requirements; Run then resolves the IAM ID, fetches the
// stored policy, builds the new one and sends it with a version. The stored policy is fetched even
// when a version is given, so a policy that can't be read is never updated.
bool AnyGiven(const cmdline::Context& context, std::initializer_list<const char*> flags) {
  for (const char* flag : flags) {
    if (context.IsSet(flag)) return true;
  }
  return false;
}

// Takes the IAM ID lookup, the scope and the building of the policy from the base class, and adds
// the flag rules and the choice of version.
class ServicePolicyUpdate final : public ServicePolicyCommandBase {
 public:
  using ServicePolicyCommandBase::ServicePolicyCommandBase;

  // The flags are checked before the login.
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    // Equal answers mean that both sources or neither were given, and both cases are refused. With
    // --file and --region the test is true == true, and with only --version it is false == false.
    // With --region alone it is false == true, which passes. A new attribute flag must be added to
    // this list to count.
    if (context.IsSet("file") ==
        AnyGiven(context, {"roles", "service-name", "service-instance", "region", "resource-type",
                           "resource", "resource-group-name", "resource-group-id"})) {
      return Fail(runtime::i18n::T(
          "Specify either a JSON file of policy definition or at least one attribute to be "
          "updated"));
    }
    if (Status ok = kit::CheckOneGroupFlag(context); !ok) return ok;
    return {};
  }

  Status Run(cmdline::Context& context) override {
    // Not const, because an empty version is filled in from the stored policy further down.
    std::string version = context.String("version");
    const std::string policy_id = context.Arg(1);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(
        runtime::i18n::T("Updating policy {{.PolicyID}} under {{.Scope}} for service ID "
                         "{{.ServiceIDName}} as {{.UserName}}...",
                         {{"PolicyID", EntityNameColor(policy_id)},
                          {"Scope", CurrentAccount()},
                          {"ServiceIDName", EntityNameColor(context.Arg(0))},
                          {"UserName", User()}}));
    auto iam_id = IAMID(context);
    if (!iam_id) return Fail(iam_id.error());
    // Kept in a variable so that the fetch and the update address the policy under the same scope.
    const std::string scope = Scope();
    auto stored = Policies().Get(scope, *iam_id, policy_id);
    if (!stored) return Fail(stored.error());
    // An absent flag reads as empty text and takes the stored version. If "3" is stored, "3" is
    // sent, while --version 2 sends "2" unchanged.
    if (version.empty()) version = stored->Version;
    // The new policy comes from the context alone; from the stored policy this method uses only
    // the version.
    auto policy = NewPolicy(context);
    if (!policy) return Fail(policy.error());
    // The version is passed beside the policy as an argument of its own, not written into it.
    auto updated = Policies().Update({scope, *iam_id, policy_id}, *policy, version);
    if (!updated) return Fail(updated.error());
    // Shows the policy returned by the update, so the output reflects the repository's answer, not
    // the request.
    kit::ShowChangedPolicy(runtime::i18n::T("Service policy is successfully updated"), *updated, ui,
                           Groups());
    return {};
  }
};

}  // namespace

// Only update has a version flag, so it is kept apart from the attribute flags shared with create.
constexpr runtime::command_registry::FlagDefinition kServicePolicyUpdateOwnFlags[] = {
    {.Name = "v, version",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Version of the service policy"},
};

// The capital "F" leaves "f" to the file flag; IAMID finds the flag by its long name.
constexpr runtime::command_registry::FlagDefinition kServicePolicyUpdateForceFlag[] = {
    {.Name = "F, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Update service policy without confirmation"},
};

// Joins four groups in this order: version, shared attributes, force and resource group.
constexpr auto kServicePolicyUpdateFlags =
    runtime::command_registry::JoinFlags(kServicePolicyUpdateOwnFlags, kServicePolicyAttributeFlags,
                                         kServicePolicyUpdateForceFlag, kPolicyGroupFlags);

// Requires the service ID's name and the policy ID, which Run and IAMID read by position.
constexpr CommandDefinition kServicePolicyUpdate = {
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
         .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServicePolicyUpdate>,
};

}  // namespace zt::commands::iam
