// "account spaces": the spaces of one org in one region, by name, in the service's order.
#include <string>
#include <vector>

#include "api/repositories/org_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/space_repository.h"
#include "commands/account/org_commands.h"
#include "commands/command.h"
#include "commands/kit/find_region.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

class Spaces final : public Command {
 public:
  explicit Spaces(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();

    std::string org_name = context.String("o");
    // The flag wins over the targeted org, and an empty -o value counts as not given. Only the
    // targeted org's name is taken, not its GUID, because the org is looked up again below in a
    // region that -r may have changed.
    if (org_name.empty()) org_name = config.OrganizationFields().Name;
    if (org_name.empty()) {
      return Fail(Error(runtime::i18n::T(
          "Organization required. Either target an organization through '{{.Command}}' or "
          "specify organization through '-o' flag.",
          {{"Command", sdk::terminal::CommandColor(toolkit::CLIName() + " target -o ORG")}})));
    }

    sdk::terminal::UI& ui = services_.UI();
    // Captures by reference, which is fine as it is only called within Run. It must be called
    // after org_name is settled, since it prints the value current at that moment.
    auto progress = [&](const std::string& region) {
      ui.Say(runtime::i18n::T(
          "Getting spaces under organization {{.OrgName}} in region {{.RegionName}} "
          "as {{.UserName}}...",
          {{"OrgName", EntityNameColor(org_name)},
           {"RegionName", EntityNameColor(region)},
           {"UserName", EntityNameColor(config.Username())}}));
    };
    std::string region = context.String("r");
    // Without -r the stored region name is used as it is, with no look-up.
    if (region.empty()) {
      region = config.Region().Name;
      progress(region);
    } else {
      // The line names the region as typed; the requests use the service's spelling.
      progress(region);
      auto found = kit::FindRegion(services_.Locator().RegionRepository(), region);
      // An unknown region ends the run here, after the progress line has been printed but before
      // any org or space is requested.
      if (!found) return Fail(found.error());
      region = found->Name;
    }

    // The org is searched in the region chosen above, so a targeted org that isn't found in the
    // region given with -r ends the command here.
    auto org = services_.Locator().OrgRepository().FindByName(org_name, region);
    if (!org) return Fail(org.error());
    std::vector<std::string> names;
    // Names are collected first and printed only once the whole listing has succeeded, so a
    // failure part way through shows no partial list. The callback fills a local vector by
    // reference, and that vector is read right after this call returns.
    Status listed = services_.Locator().SpaceRepository().ListSpacesInOrg(
        org->Guid, region, [&names](const api::models::SpaceFields& space) {
          names.push_back(space.Name);
          return true;
        });
    if (!listed) return listed;

    ui.Ok();
    ui.Say("");
    // An org without spaces is a success: OK is already printed, and a sentence takes the place of
    // an empty table.
    if (names.empty()) {
      ui.Say(runtime::i18n::T("No space is found"));
      return {};
    }
    auto table = ui.Table({runtime::i18n::T("Name")});
    for (const std::string& name : names) table->Add({name});
    table->Print();
    return {};
  }

 private:
  // Held by reference, so the services must outlive the command.
  SharedServices& services_;
};

}  // namespace

// Run reads these flags by the names "o" and "r" and treats an empty value as absent, which is how
// the defaults in the usage texts come about.
constexpr runtime::command_registry::FlagDefinition kSpacesFlags[] = {
    {.Name = "o",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Organization name. List the spaces under the organization specified. Default "
              "to current organization if not specified."},
    {.Name = "r",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Region name. List the spaces under the region specified. Default to current "
              "region if not specified."},
};

// No positional argument is accepted, so the org can only be named through -o. OrgTargeted isn't
// required because -o may supply the org; when neither does, Run reports it with a hint on how to
// target one.
constexpr CommandDefinition kSpaces = {
    .Metadata = {.Namespace = "account",
                 .Name = "spaces",
                 .Description = "List all spaces",
                 .Usage = "${COMMAND_NAME} account spaces [-o ORG_NAME] [-r REGION-NAME]",
                 .Flags = kSpacesFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Spaces>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMSpaces = OldName("iam", "spaces", kSpaces);

}  // namespace zt::commands::account
