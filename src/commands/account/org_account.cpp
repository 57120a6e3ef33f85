// "account org-account": the account that owns an org of the targeted region.
#include <string>

#include "api/repositories/account_repository.h"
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
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

class OrgAccount final : public Command {
 public:
  explicit OrgAccount(SharedServices& services) : services_(services) {}

  // Works in two steps: the org's name gives its GUID, and the GUID gives the account. A failure
  // in either step ends the command before anything is confirmed.
  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const bool guid_only = context.Bool("guid");
    sdk::terminal::UI& ui = services_.UI();
    // With --guid the progress line, the confirmation and the table are all left out, so a
    // successful run prints only the GUID. Errors are still returned.
    if (!guid_only) {
      ui.Say(runtime::i18n::T("Getting account of organization {{.OrgName}}...",
                              {{"OrgName", EntityNameColor(name)}}));
    }
    // Read once and used for both requests, so the account is looked for in the same region in
    // which the org was found.
    const std::string region = config.Region().Name;
    auto org = findOrgByName(name, region, services_.Locator().OrgRepository());
    if (!org) return Fail(org.error());
    auto account = services_.Locator().AccountRepository().V2AccountByOrg(org->Guid, region);
    // A failed request and a missing account are different outcomes. This branch passes on the
    // cause of the failure; the next one handles a request that worked but found no account, for
    // which there is no cause to show.
    if (!account) {
      return Fail(Error(runtime::i18n::T(
          "Failed to find account of organization {{.OrgName}}.\n"
          "{{.ErrorMessage}}",
          {{"OrgName", EntityNameColor(name)}, {"ErrorMessage", account.error().message()}})));
    }
    if (!*account) {
      return Fail(Error(runtime::i18n::T("Account of organization {{.OrgName}} is not found.",
                                         {{"OrgName", EntityNameColor(name)}})));
    }
    // Refers into `account` without copying, which is valid because `account` lives until Run
    // returns. Both tests above must have passed before this double dereference.
    const api::models::V2Account& found = **account;
    if (guid_only) {
      ui.Say(found.Guid);
      return {};
    }
    ui.Ok();
    ui.Say("");
    auto table =
        ui.Table({runtime::i18n::T("Account ID"), runtime::i18n::T("Account Name"),
                  runtime::i18n::T("Type"), runtime::i18n::T("State"), runtime::i18n::T("Owner")});
    // Cells follow the order of the headers. The owner column shows the owner's user ID.
    table->Add({found.Guid, found.Name, found.Type, found.State, found.OwnerUserId});
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// The name must stay equal to the one Run passes to context.Bool.
constexpr runtime::command_registry::FlagDefinition kOrgAccountFlags[] = {
    {.Name = "guid", .Kind = cmdline::FlagKind::kBool, .Usage = "Display account ID only"},
};

// The single required argument is the org name that Run reads as argument 0. The region is not an
// option here; it comes from the configuration.
constexpr CommandDefinition kOrgAccount = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-account",
                 .Description = "Display the account of specified organization(org user required)",
                 .Usage = "${COMMAND_NAME} account org-account ORG_NAME [--guid]",
                 .Flags = kOrgAccountFlags},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgAccount>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgAccount = OldName("iam", "org-account", kOrgAccount);

}  // namespace zt::commands::account
