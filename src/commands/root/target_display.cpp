/*
 * Renders the session's target as label and value rows and builds the texts of the user and
 * account cells. ShowConfiguration collects rows from the configuration and prints them once,
 * either early for a user who is not logged in or after the space row. The two text functions join
 * linked identities with "<->", and the account text is also used in the message that confirms a
 * newly targeted account.
 */
#include "commands/root/target_display.h"

#include "commands/requirements.h"
#include "commands/root/target_record.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/core_config/token_info.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::commands::root {

using sdk::terminal::CommandColor;
using sdk::terminal::EntityNameColor;

void ShowConfiguration(sdk::terminal::UI& ui, core_config::ReadWriter& config) {
  // Both headers are empty because each row carries its own label.
  auto table = ui.Table({"", ""});
  if (config.HasAPIEndpoint()) {
    table->Add({runtime::i18n::T("API endpoint:"),
                runtime::i18n::T("{{.APIEndpoint}} (API version: {{.APIVersionString}})",
                                 {{"APIEndpoint", EntityNameColor(config.APIEndpoint())},
                                  {"APIVersionString", EntityNameColor(config.APIVersion())}})});
    table->Add({runtime::i18n::T("Region:"), EntityNameColor(config.Region().Name)});
  }
  const std::string cli = toolkit::CLIName();
  // The rows further down describe a logged-in session, so the table is printed with what it has
  // and the login hint follows it.
  if (!config.IsLoggedIn()) {
    table->Print();
    ui.Say(NotLoggedInText());
    return;
  }
  table->Add({runtime::i18n::T("User:"), EntityNameColor(UserDisplayText(config))});
  // A missing account still gets a row, whose value is the command that would set one.
  if (config.HasAccount()) {
    auto account = config.Account();
    table->Add(
        {runtime::i18n::T("Account:"),
         EntityNameColor(AccountDisplayText(account.Name, account.GUID, config.UVDAccountID()))});
  } else {
    table->Add({runtime::i18n::T("Account:"),
                runtime::i18n::T("No account targeted, use '{{.Command}}'",
                                 {{"Command", CommandColor(cli + " target -c ACCOUNT_ID")}})});
  }
  // Where resource groups are not supported the row is left out altogether, rather than suggesting
  // a command for them.
  if (ResourceGroupSupported(config)) {
    if (config.HasResourceGroup()) {
      table->Add(
          {runtime::i18n::T("Resource group:"), EntityNameColor(config.ResourceGroup().Name)});
    } else {
      table->Add(
          {runtime::i18n::T("Resource group:"),
           runtime::i18n::T("No resource group targeted, use '{{.Command}}'",
                            {{"Command", CommandColor(cli + " target -g RESOURCE_GROUP")}})});
    }
  }
  // Org and space are added even when nothing is targeted; the tip after the table then explains
  // how to set them.
  table->Add({runtime::i18n::T("Org:"), EntityNameColor(config.OrganizationFields().Name)});
  table->Add({runtime::i18n::T("Space:"), EntityNameColor(config.SpaceFields().Name)});
  table->Print();
  // One missing part is enough: an org without a space still brings up the tip.
  if (!config.HasOrganization() || !config.HasSpace()) {
    ui.Say(runtime::i18n::T(
        "\nTip: If you are managing Cloud Foundry applications and services\n- Use "
        "'{{.TargetCFCommand}}' to target Cloud Foundry org/space interactively, or use "
        "'{{.TargetOrgSpaceCommand}}' to target the org/space.\n- Use '{{.ZTCFCommand}}' if you "
        "want to run the Cloud Foundry CLI with current {{.CLIProductShortName}} context.\n",
        {{"TargetCFCommand", CommandColor(cli + " target --cf")},
         {"TargetOrgSpaceCommand", CommandColor(cli + " target -o ORG -s SPACE")},
         {"ZTCFCommand", CommandColor(cli + " cf")},
         {"CLIProductShortName", "Zantrel CLI"}}));
  }
}

std::string AccountDisplayText(std::string_view name, std::string_view id,
                               std::string_view linked_id) {
  // The ID decides: a name without an ID also gives an empty text.
  if (id.empty()) return "";
  // Name "Dev", ID "a1" and linked ID "77" give "Dev (a1) <-> 77"; with an empty linked ID the
  // text ends after the bracket.
  std::string text = std::string(name) + " (" + std::string(id) + ")";
  if (!linked_id.empty()) text += " <-> " + std::string(linked_id);
  return text;
}

std::string UserDisplayText(const core_config::Reader& config) {
  std::string uaa_user = config.UserEmail();
  // Past this line there are two identities: the e-mail from the configuration and the one read
  // out of the identity token.
  if (!IsDedicatedUserConnectedToIAM(config)) return uaa_user;
  auto info = core_config::NewIAMTokenInfo(config.IAMToken());
  return runtime::i18n::T("{{.IAMUser}} (public Qeltid) <-> {{.UAAUser}} (dedicated)",
                          {{"IAMUser", info.UserEmail}, {"UAAUser", uaa_user}});
}

}  // namespace zt::commands::root
