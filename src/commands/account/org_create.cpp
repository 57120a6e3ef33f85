// "account org-create": a new org on the public cloud, under the targeted account only when
// the user owns it.
#include <string>

#include "api/repositories/account_repository.h"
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
#include "toolkit/product.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Whether some account of the user has that GUID and that owner, both byte for byte.
Result<bool> isAccountOwnedByCurrentUser(api::repositories::AccountRepository& accounts,
                                         const std::string& account_guid,
                                         const std::string& username) {
  // Fetches the user's whole account list and searches it here, so one request answers the
  // question however many accounts there are.
  auto listed = accounts.V2Accounts();
  if (!listed) {
    // Joined, not filled in, so the cause prints as it came.
    return Fail(Error(runtime::i18n::T("Could not get accounts.\n") + listed.error().message()));
  }
  for (const api::models::V2Account& account : *listed) {
    // Both conditions must hold for the same account. If the user owns account A but only belongs
    // to B, asking about B gives false, although the user's name does occur as an owner in the
    // list.
    if (account.Guid == account_guid && account.OwnerUserId == username) return true;
  }
  // False is a successful answer and covers both an account that is not listed and one with
  // another owner. Only a failed request gives an error.
  return false;
}

class OrgCreate final : public Command {
 public:
  explicit OrgCreate(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    // Comes before the progress line and any request, so on another cloud type the command ends
    // with the refusal alone.
    if (Status ok = checkEnvironment(config); !ok) return ok;
    const std::string name = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Creating org {{.OrgName}} as {{.Username}}...",
        {{"OrgName", EntityNameColor(name)}, {"Username", EntityNameColor(config.Username())}}));
    // Without a targeted account there is no ownership to check, and creation goes ahead directly.
    // With one, the check must come before Create, since a refusal afterwards would leave the org
    // in place.
    if (config.HasAccount()) {
      auto owned = isAccountOwnedByCurrentUser(services_.Locator().AccountRepository(),
                                               config.Account().GUID, config.Username());
      // The Result is tested before its value: a failed listing is reported with its cause, not as
      // an account that the user doesn't own.
      if (!owned) return Fail(owned.error());
      if (!*owned) {
        return Fail(
            Error(runtime::i18n::T("Cannot create an org under the account you don't own.")));
      }
    }
    // Create receives only the name; neither the account nor a region is passed from here. Its
    // error goes back unchanged.
    if (Status created = services_.Locator().OrgRepository().Create(name); !created) {
      return created;
    }
    ui.Ok();
    // This command doesn't change the targeted org, hence the hint. For an org named dev the
    // suggested command ends in "target -o dev".
    ui.Say(runtime::i18n::T(
        "\nTIP: Use '{{.Command}}' to target new org",
        {{"Command", sdk::terminal::CommandColor(toolkit::CLIName() + " target -o " + name)}}));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// The cloud type is not among the requirements declared here; Run checks it itself.
constexpr CommandDefinition kOrgCreate = {
    .Metadata = {.Namespace = "account",
                 .Name = "org-create",
                 .Description =
                     "Create a new org under account owned by the current user. This command "
                     "is only available for public cloud.",
                 .Usage = "${COMMAND_NAME} account org-create ORG_NAME"},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgCreate>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrgCreate = OldName("iam", "org-create", kOrgCreate);

}  // namespace zt::commands::account
