// resource group: one resource group of the targeted account by name, with its quota
// definition and linked Cloud Foundry organisations, or its ID alone.
#include <sstream>

#include "api/repositories/org_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_group_repository.h"
#include "commands/kit/group_choice.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using sdk::terminal::EntityNameColor;

// Checks the login, finds the groups of the targeted account that bear the given name and prints
// them one after another through PrintGroup. A name shared by several groups is no error here,
// since nothing is changed: each match is shown in the order the repository returned. The first
// failure ends the run, and groups printed before it stay on the screen.
class Group final : public Command {
 public:
  explicit Group(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    // With --id the output is kept to bare IDs, one Say per group, so a script can read it. That
    // is why the progress line, the OK and the warning about several matches all depend on this
    // value.
    const bool id_only = context.Bool("id");
    auto& config = services_.Config();
    sdk::terminal::UI& ui = services_.UI();
    if (!id_only) {
      ui.Say(
          runtime::i18n::T("Retrieving resource group {{.Name}} under account {{.AccountName}} as "
                           "{{.Username}}...",
                           {{"Name", EntityNameColor(name)},
                            {"AccountName", EntityNameColor(config.Account().Name)},
                            {"Username", EntityNameColor(config.Username())}}));
    }
    Requirements requirements;
    requirements.HasIAMToken = true;
    requirements.HasAccount = true;
    requirements.ResourceServiceEnabled = true;
    // Has to pass before the query is built, because the query takes its AccountID from the
    // configuration. The progress line above is already out by then, even when this check fails.
    if (Status ok = requirements.Check(config); !ok) return ok;

    api::repositories::ResourceGroupQuery query;
    query.AccountID = config.Account().GUID;
    auto groups = services_.Locator().ResourceGroupRepository().FindByName(query, name);
    if (!groups) return Fail(groups.error());
    // An empty listing is a successful reply, so it is told apart from the failed request above
    // and turned into an error of its own.
    if (groups->empty()) {
      return Fail(kit::ResourceGroupNotFound(name));
    }
    if (!id_only) {
      ui.Ok();
      // The warning comes once, ahead of the groups: two matches give one warning and then two
      // tables.
      if (groups->size() > 1) ui.Warn(kit::MultipleResourceGroupsText());
    }
    for (const api::models::ResourceGroup& group : *groups) {
      if (Status printed = PrintGroup(group, id_only); !printed) return printed;
    }
    return {};
  }

 private:
  // In ID mode it returns before asking for anything more. Otherwise it reads the quota and each
  // linked organisation first and writes the table last, so a failed lookup leaves no half-filled
  // table for this group.
  Status PrintGroup(const api::models::ResourceGroup& group, bool id_only) {
    sdk::terminal::UI& ui = services_.UI();
    if (id_only) {
      ui.Say(group.ID);
      return {};
    }
    api::repositories::RepositoryLocator& locator = services_.Locator();
    auto quota = locator.QuotaDefinitionRepository().Get(group.QuotaID);
    if (!quota) return Fail(quota.error());
    std::vector<api::models::OrganizationFields> orgs;
    // Organisations are read one at a time in the order of the links. A single failure fails the
    // whole command rather than leaving a gap in the linkages.
    for (const api::models::OrganizationID& id : group.LinkedOrgIDs()) {
      auto org = locator.OrgRepository().GetOrg(id);
      if (!org)
        return Fail(runtime::i18n::T("Could not get linked org.\n") + org.error().message());
      // The organisation was read in the linkage's region; the reply itself names none.
      if (org->Region.empty()) org->Region = id.Region;
      orgs.push_back(std::move(*org));
    }
    ui.Say("");
    // The two headings are empty because the first column carries the labels itself.
    auto table = ui.Table({"", ""});
    table->Add({runtime::i18n::T("Name:"), group.Name});
    table->Add({runtime::i18n::T("Account ID:"), group.AccountID});
    table->Add({runtime::i18n::T("ID:"), group.ID});
    table->Add({runtime::i18n::T("Default Resource Group:"), group.Default ? "true" : "false"});
    table->Add({runtime::i18n::T("State:"), group.State});
    table->Add({runtime::i18n::T("Quota:"), quota->Name});
    table->Add({runtime::i18n::T("Linkages:"), PrintLinkages(orgs)});
    table->Print();
    return {};
  }

  // A table of its own, written into a buffer, that the value column spreads over lines.
  static std::string PrintLinkages(const std::vector<api::models::OrganizationFields>& orgs) {
    if (orgs.empty()) return runtime::i18n::T("No linkage");
    std::ostringstream buffer;
    sdk::terminal::PrintableTable table(
        buffer, {runtime::i18n::T("Resource Name"), runtime::i18n::T("Resource Origin")});
    for (const api::models::OrganizationFields& org : orgs) {
      // An organisation "dev" in region "north" gives the cell "north:dev". This is why PrintGroup
      // fills in an empty Region before it stores the organisation: the cell would otherwise read
      // ":dev".
      table.Add({org.Region + ":" + org.Name, std::string(api::models::kResourceOriginCFOrg)});
    }
    // The rows reach the buffer through this call, so it must come before the buffer is read.
    table.Print();
    return buffer.str();
  }

  // Held by reference and not owned, so the services must outlive the command.
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kGroupFlags[] = {
    {.Name = "id", .Kind = cmdline::FlagKind::kBool, .Usage = "Show ID only"},
};

// Exactly(1) belongs with Run reading Arg(0): change the two together.
constexpr CommandDefinition kGroup = {
    .Metadata = {.Namespace = "resource",
                 .Name = "group",
                 .Description = "Show details of a resource group",
                 .Usage = "${COMMAND_NAME} resource group NAME [--id]",
                 .Flags = kGroupFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Make = &Make<Group>,
};

}  // namespace zt::commands::resource
