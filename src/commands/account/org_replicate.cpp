// "account org-replicate": makes an org of the targeted region present in another region.
#include <string>

#include "api/repositories/org_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/account/org_commands.h"
#include "commands/command.h"
#include "commands/kit/find_region.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Run makes its checks before the single call that changes anything: the two regions differ, the
// target region is known, the org exists here and its name is free there. Any failed check ends
// the command with nothing replicated. The services are held by reference, so they must outlive
// the command.
class OrgReplicate final : public Command {
 public:
  explicit OrgReplicate(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const std::string target = context.Arg(1);
    const std::string current = config.Region().Name;
    // Tested before any output or look-up. The comparison is exact, so a target that differs from
    // the current name only in case gets past this point and is left to the region look-up.
    if (target == current) {
      return Fail(
          Error(runtime::i18n::T("Current region is already '{{.RegionName}}'. Organization can "
                                 "only be replicated to another region.",
                                 {{"RegionName", EntityNameColor(current)}})));
    }
    // One set of fields serves the progress, conflict, failure and success messages, so they all
    // show the same two names.
    const runtime::i18n::Fields names{{"OrgName", EntityNameColor(name)},
                                      {"RegionName", EntityNameColor(target)}};
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T("Replicating organization '{{.OrgName}}' to region '{{.RegionName}}'",
                            names));
    // Only a check that the region exists: the requests name it as typed.
    if (auto found = kit::FindRegion(services_.Locator().RegionRepository(), target); !found) {
      return Fail(found.error());
    }
    api::repositories::OrgRepository& orgs = services_.Locator().OrgRepository();
    // This look-up supplies the GUID that the replication sends. The look-up in the target region
    // can only go by name.
    auto org = orgs.FindByName(name, current);
    if (!org) {
      return Fail(Error(runtime::i18n::T("Could not get organization in the current region.\n") +
                        org.error().message()));
    }
    auto there = orgs.FindByName(name, target);
    // The test is the reverse of the usual one: a successful look-up is the failure here, because
    // the name is already taken in the target region.
    if (there) {
      return Fail(Error(runtime::i18n::T(
          "Organization '{{.OrgName}}' already exists in region '{{.RegionName}}'.", names)));
    }
    // Only "not found" proves that the name is free. After another error, such as a failed
    // request, that is still unknown, so the error is passed on and nothing is replicated.
    if (!there.error().Is(ErrorKind::kModelNotFound)) return Fail(there.error());
    if (Status replicated = orgs.ReplicateToRegion(org->Guid, target); !replicated) {
      // The error of the failed call is dropped in favour of this general text, so its cause is
      // not in what the user sees.
      return Fail(
          Error(runtime::i18n::T("Failed to replicate organization '{{.OrgName}}' to region "
                                 "'{{.RegionName}}'. Try again later. If problem continues, go "
                                 "to support.",
                                 names)));
    }
    ui.Ok();
    ui.Say(runtime::i18n::T(
        "Organization '{{.OrgName}}' was replicated to region '{{.RegionName}}'.", names));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Run reads arguments 0 and 1 without counting them, so it depends on the Exactly(2) here. A
// further argument needs a change in both places and in the usage text.
constexpr CommandDefinition kOrgReplicate = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-replicate",
                 .Description = "Replicate an organization to another region (account owner only)",
                 .Usage = "${COMMAND_NAME} account org-replicate ORG_NAME REGION_NAME"},
    .Arguments = Exactly(2),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgReplicate>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgReplicate = OldName("iam", "org-replicate", kOrgReplicate);

}  // namespace zt::commands::account
