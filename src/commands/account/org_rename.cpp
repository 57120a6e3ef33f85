// "account org-rename": renames an org of the targeted region and keeps the targeted org's
// stored name in step.
#include <string>

#include "api/repositories/org_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/account/account_kit.h"
#include "commands/account/org_commands.h"
#include "commands/command.h"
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

class OrgRename final : public Command {
 public:
  explicit OrgRename(SharedServices& services) : services_(services) {}

  // Looks up the GUID, renames on the platform, and only then touches the local configuration. A
  // failure in either request leaves the stored name as it was.
  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const std::string new_name = context.Arg(1);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T("Renaming org {{.OrgName}} to {{.NewName}} as {{.Username}}...",
                            {{"OrgName", EntityNameColor(name)},
                             {"NewName", EntityNameColor(new_name)},
                             {"Username", EntityNameColor(config.Username())}}));
    api::repositories::OrgRepository& orgs = services_.Locator().OrgRepository();
    // The rename request takes a GUID, so the old name must be resolved first. The search covers
    // the targeted region only, and an unknown name ends the command here.
    auto org = findOrgByName(name, config.Region().Name, orgs);
    if (!org) return Fail(org.error());
    // The GUID names the org in every region, so the rename carries none.
    if (Status renamed = orgs.Rename(org->Guid, new_name, ""); !renamed) return renamed;
    ui.Ok();
    // This is a local copy; changing its Name has no effect on the configuration until
    // SetOrganizationFields writes it back. The other fields are kept as read.
    auto targeted = config.OrganizationFields();
    // Compared by GUID, because an org with the same name in another region is a different org. If
    // some other org is targeted, the configuration isn't written.
    if (targeted.GUID == org->Guid) {
      targeted.Name = new_name;
      config.SetOrganizationFields(targeted);
    }
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Both names are required, the old one first; Run reads them as arguments 0 and 1 without checking
// the count.
constexpr CommandDefinition kOrgRename = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-rename",
                 .Description = "Rename an org (org manager required)",
                 .Usage = "${COMMAND_NAME} account org-rename OLD_ORG_NAME NEW_ORG_NAME"},
    .Arguments = Exactly(2),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgRename>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgRename = OldName("iam", "org-rename", kOrgRename);

}  // namespace zt::commands::account
