/*
 * Applies the target flags to the session step by step and then prints the resulting target. Run
 * gets a Target from MakeTarget and calls it for each flag given; the steps share the
 * configuration, and later ones read what earlier ones stored, such as the region in which an org
 * is looked up. A failed step ends the command and nothing restores the previous target. The
 * region switch itself is also defined here: it finds the region, stores its endpoint and
 * refreshes the configuration.
 */
#include "commands/root/target.h"

#include "api/config_refresher/api_config_refresher.h"
#include "api/repositories/region_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/requirements.h"
#include "commands/root/target_display.h"
#include "commands/root/target_record.h"
#include "commands/root/version_check.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::root {
namespace {

// Prefixes a cause with one of the step's "Could not ..." lines, as plain text.
Status WithPrefix(Status status, const std::string& prefix) {
  // Success passes through untouched, so a step that was skipped can be wrapped as well.
  if (status) return status;
  return Fail(prefix + status.error().message());
}

class TargetCommand final : public Command {
 public:
  explicit TargetCommand(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    Target target = MakeTarget(services_);
    // These two flags reach into several steps: --cf suppresses the return to the old org and
    // space and turns on the interactive choices, while -g suppresses the default resource group
    // and the interactive org choice.
    const bool has_cf = context.IsSet("cf");
    const bool has_g = context.IsSet("g");

    if (context.IsSet("c")) {
      if (auto status = WithPrefix(target.SetAccount(context.String("c")),
                                   runtime::i18n::T("Could not target account.\n"));
          !status) {
        return status;
      }
      // An explicit -g is applied further down, so the account's default group is looked up just
      // when none was named.
      if (!has_g) {
        if (auto status = target.SetDefaultResourceGroup(); !status) return status;
      }
    }

    bool region_switched = false;
    if (context.IsSet("r")) {
      // Both names must be copied before SetRegion, which clears the org and space.
      std::string old_org = config.OrganizationFields().Name;
      std::string old_space = config.SpaceFields().Name;
      if (auto status = WithPrefix(target.SetRegion(context.String("r")),
                                   runtime::i18n::T("Could not set region.\n"));
          !status) {
        return status;
      }
      // Re-targeting is best effort: a name the new region lacks stays untargeted.
      if (!context.IsSet("o") && !has_cf) (void)target.SetOrganization(old_org);
      // Relies on the org call before it, because SetSpace fails without a targeted org. With old
      // org "dev" and space "test", a region that lacks "dev" leaves both untargeted and the two
      // errors are dropped.
      if (!context.IsSet("s") && !has_cf) (void)target.SetSpace(old_space);
      region_switched = true;
    }

    if (has_g) {
      // Checked here because these needs apply to -g alone. Running after the account step lets
      // "-c ID -g NAME" meet the account requirement within one command.
      Requirements needs{.HasIAMToken = true, .HasAccount = true, .ResourceServiceEnabled = true};
      if (auto status = needs.Check(config); !status) return status;
      if (auto status = WithPrefix(target.SetResourceGroup(context.String("g")),
                                   runtime::i18n::T("Could not target resource group.\n"));
          !status) {
        return status;
      }
    }

    // Starts out as success, so the check below passes when neither branch runs. The name wins
    // over the prompt: "--cf -o dev" targets "dev" directly and asks for the space only.
    Status org_status;
    if (context.IsSet("o")) {
      org_status = target.SetOrganization(context.String("o"));
    } else if (has_cf && !has_g) {
      org_status = target.SetOrganizationInteractively();
    }
    if (auto status = WithPrefix(org_status, runtime::i18n::T("Could not target org.\n")); !status)
      return status;

    Status space_status;
    if (context.IsSet("s")) {
      space_status = target.SetSpace(context.String("s"));
    } else if (has_cf) {
      // Asked with --cf even when -g is present. If no org is targeted by now, the call clears the
      // space and returns success.
      space_status = target.SetSpaceInteractively();
    }
    if (auto status = WithPrefix(space_status, runtime::i18n::T("Could not target space.\n"));
        !status)
      return status;

    auto& ui = services_.UI();
    ui.Say("");
    ShowConfiguration(ui, config);
    // The result is dropped, so a failed version check cannot fail a command whose new target is
    // already stored.
    if (region_switched) {
      (void)CheckCLIVersion(config, ui, services_.Locator().CLIInfoRepository());
    }
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// The addresses handed over belong to objects reached through the services, so the record must not
// be used after those are gone.
Target MakeTarget(SharedServices& services) {
  auto& locator = services.Locator();
  return Target(services.UI(), services.Config(),
                Target::Repositories{
                    .account = &locator.AccountRepository(),
                    .iam_factory = &locator.IAMRepositoryFactory(),
                    .region = &locator.RegionRepository(),
                    .resource_group = &locator.ResourceGroupRepository(),
                    .org = &locator.OrgRepository(),
                    .quota = &locator.QuotaRepository(),
                    .space = &locator.SpaceRepository(),
                    .refresher = &services.Refresher(),
                    .cli_info = &locator.CLIInfoRepository(),
                });
}

// Run looks flags up by these exact names, so a rename has to be made in both places.
constexpr runtime::command_registry::FlagDefinition kTargetFlags[] = {
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = "Account ID"},
    {.Name = "r",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of region, such as 'us-south' or 'eu-gb'"},
    {.Name = "g", .Kind = cmdline::FlagKind::kString, .Usage = "Name of resource group"},
    {.Name = "cf",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Interactively select the target organization and space"},
    {.Name = "o",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of organization to be targeted"},
    {.Name = "s", .Kind = cmdline::FlagKind::kString, .Usage = "Name of space to be targeted"},
};

constexpr CommandDefinition kTarget = {
    .Metadata = {.Name = "target",
                 .Description =
                     "Set or view the targeted region, account, resource group, org or space",
                 .Usage =
                     "${COMMAND_NAME} target [-r REGION_NAME] [-c ACCOUNT_ID] [-g RESOURCE_GROUP] "
                     "[--cf] [-o ORG] [-s SPACE]",
                 .Flags = kTargetFlags},
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<TargetCommand>,
};

// Once the clearing below has begun, a failure does not return to the old region but ends the
// session.
Status Target::SetRegion(std::string_view name) {
  // A switch rewrites both files: when one cannot be written, neither is touched.
  if (Status writable = config_.CheckWritable(); !writable) return writable;
  ClearOrgAndSpace(config_);
  // The exit for both failures below. It drops the API information and the session, so the user is
  // not left between two regions. An unknown region name counts as such a failure too.
  auto logged_out = [&](Error error) -> Status {
    config_.ClearAPIInfo();
    config_.ClearSession();
    return Fail(std::move(error));
  };
  auto region = GetRegionByName(name);
  if (!region) return logged_out(region.error());
  config_.SetAPIEndpoint(region->APIEndpoint);
  // Refresh is given no endpoint, so the new one has to be stored before this call.
  auto refreshed = repos_.refresher->Refresh();
  if (!refreshed) return logged_out(refreshed.error());
  ui_.Say(runtime::i18n::T("Switched to region {{.Name}}\n",
                           {{"Name", sdk::terminal::EntityNameColor(name)}}));
  return {};
}

Result<api::models::Region> Target::GetRegionByName(std::string_view name) {
  auto region = repos_.region->FindRegionByName(name);
  if (!region) return Fail(runtime::i18n::T("Could not get region: ") + region.error().message());
  // The outer result reports a failed look-up; an empty inner value means the look-up worked but
  // found no region of that name.
  if (!*region) {
    return Fail(
        runtime::i18n::T("Region '{{.Name}}' was not found.", {{"Name", std::string(name)}}));
  }
  return **region;
}

}  // namespace zt::commands::root
