// "account org": one org's details, or only its GUID, in one region or in all of them.
#include <cstdint>
#include <string>
#include <vector>

#include "api/repositories/org_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/account/account_kit.h"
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
#include "toolkit/text.h"

namespace zt::commands::account {
namespace {

using sdk::terminal::EntityNameColor;

// Turns the limit into text with its unit: -1 becomes "Unlimited", 512 becomes "512M" and 0
// becomes "0M". Only -1 is special; other negative values are printed as numbers.
std::string formatInstanceMemoryLimit(std::int64_t limit) {
  if (limit == -1) return runtime::i18n::T("Unlimited");
  return std::to_string(limit) + "M";
}

std::string formatAllowed(bool allowed) {
  return allowed ? runtime::i18n::T("allowed") : runtime::i18n::T("disallowed");
}

// Works for any record type with a Name member, which lets domains, spaces and space quotas share
// it. Two spaces dev and prod give "dev, prod".
template <typename Record>
std::string Names(const std::vector<Record>& records) {
  std::vector<std::string> names;
  names.reserve(records.size());
  for (const Record& record : records) names.push_back(record.Name);
  return toolkit::Join(names, ", ");
}

void printOrgDetail(const api::models::Organization& org, sdk::terminal::UI& ui) {
  const api::models::QuotaFields& quota = org.Quota;
  // The template writes the M after MemoryLimit itself but not after InstanceMemoryLimit, whose
  // text already has its unit or is the word for unlimited. Adding an M there would give "512MM".
  const std::string quota_line = runtime::i18n::T(
      "{{.QuotaName}} ({{.MemoryLimit}}M memory limit, {{.InstanceMemoryLimit}} instance memory "
      "limit, {{.RoutesLimit}} routes, {{.ServicesLimit}} services, paid services "
      "{{.NonBasicServicesAllowed}})",
      {{"QuotaName", quota.Name},
       {"MemoryLimit", std::to_string(quota.MemoryLimitInMB)},
       {"InstanceMemoryLimit", formatInstanceMemoryLimit(quota.InstanceMemoryLimitInMB)},
       {"RoutesLimit", std::to_string(quota.RoutesLimit)},
       {"ServicesLimit", std::to_string(quota.ServicesLimit)},
       {"NonBasicServicesAllowed", formatAllowed(quota.NonBasicServicesAllowed)}});
  // The org's name serves as the header of the first column, and each row leaves that cell empty,
  // so the details stand indented beneath the name.
  auto table = ui.Table({EntityNameColor(org.Name) + ":", "", ""});
  table->Add({"", runtime::i18n::T("domains:"), EntityNameColor(Names(org.Domains))});
  table->Add({"", runtime::i18n::T("quota:"), EntityNameColor(quota_line)});
  table->Add({"", runtime::i18n::T("spaces:"), EntityNameColor(Names(org.Spaces))});
  table->Add({"", runtime::i18n::T("space quotas:"), EntityNameColor(Names(org.SpaceQuotas))});
  table->Add({"", runtime::i18n::T("region:"), org.Region});
  table->Add({"", runtime::i18n::T("status:"), org.Status});
  table->Print();
  // Leaves a blank line after the table, which separates the orgs when several regions are printed
  // one after another.
  ui.Say("");
}

class Org final : public Command {
 public:
  explicit Org(SharedServices& services) : services_(services) {}

  // Both paths get the region as typed, empty when -r is absent, and resolve it themselves,
  // because "all" needs a different request from a single region.
  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string region = context.String("r");
    return context.Bool("guid") ? ShowGuid(name, region) : ShowDetail(name, region);
  }

 private:
  // The typed region's own name, or the targeted region's without -r.
  Result<std::string> RegionName(const std::string& typed) {
    // Without -r no region request is made; the name stored in the configuration is used as it is.
    // A typed name is looked up, so an unknown region fails here before any org request.
    if (typed.empty()) return services_.Config().Region().Name;
    auto found = kit::FindRegion(services_.Locator().RegionRepository(), typed);
    if (!found) return Fail(found.error());
    return found->Name;
  }

  // Prints GUIDs without a progress line, confirmation or table, so the output holds nothing but
  // the result. Failures are returned in the same way as in ShowDetail.
  Status ShowGuid(const std::string& name, const std::string& region) {
    sdk::terminal::UI& ui = services_.UI();
    api::repositories::OrgRepository& orgs = services_.Locator().OrgRepository();
    // Tested before RegionName, which would otherwise look up "all" as the name of a region. The
    // match is exact, so "ALL" is treated as a region name.
    if (region == "all") {
      auto found = orgs.FindByNameInAllRegions(name);
      if (!found) return Fail(found.error());
      // A search over all regions that finds nothing is a successful request with an empty list,
      // so the not-found error is made here. In the single-region case findOrgByName makes it.
      if (found->empty())
        return Fail(runtime::error_kinds::NewModelNotFoundError("Organization", name));
      // An org name can occur in more than one region, so each GUID is followed by its region. The
      // single-region path below prints the bare GUID.
      for (const api::models::OrganizationFields& org : *found)
        ui.Say(org.Guid + "  " + org.Region);
      return {};
    }
    auto region_name = RegionName(region);
    if (!region_name) return Fail(region_name.error());
    auto org = findOrgByName(name, *region_name, orgs);
    if (!org) return Fail(org.error());
    ui.Say(org->Guid);
    return {};
  }

  Status ShowDetail(const std::string& name, const std::string& region) {
    sdk::terminal::UI& ui = services_.UI();
    // Said before the region is resolved, so the line appears even when the region look-up then
    // fails.
    ui.Say(runtime::i18n::T("Getting info for org '{{.OrgName}}' as {{.UserName}}...",
                            {{"OrgName", EntityNameColor(name)},
                             {"UserName", EntityNameColor(services_.Config().Username())}}));
    api::repositories::OrgRepository& orgs = services_.Locator().OrgRepository();
    if (region == "all") {
      auto found = orgs.InspectByNameInAllRegions(name);
      if (!found) return Fail(found.error());
      if (found->empty())
        return Fail(runtime::error_kinds::NewModelNotFoundError("Organization", name));
      // Confirms only after the request has worked and at least one org was found; the not-found
      // error above is therefore never preceded by a confirmation.
      ui.Ok();
      for (const api::models::Organization& org : *found) printOrgDetail(org, ui);
      return {};
    }
    auto region_name = RegionName(region);
    if (!region_name) return Fail(region_name.error());
    // Gives one full org or an error, so no separate test for an empty answer is needed, unlike
    // the list above.
    auto org = orgs.InspectByName(name, *region_name);
    if (!org) return Fail(org.error());
    ui.Ok();
    printOrgDetail(*org, ui);
    return {};
  }

  // Held by reference: the shared services must outlive the command.
  SharedServices& services_;
};

}  // namespace

// Run reads these flags by the names "r" and "guid", so renaming one here means changing the
// matching look-up there.
constexpr runtime::command_registry::FlagDefinition kOrgFlags[] = {
    {.Name = "r",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Region name. If not specified, the default is current region. If set to "
              "'all', orgs with the given name in all regions are listed."},
    {.Name = "guid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Retrieve and display the given org's guid.  All other output for the org "
              "is suppressed."},
};

// Run reads argument 0 without checking the count and relies on the exact count of one declared
// here.
constexpr CommandDefinition kOrg = {
    .Metadata = {.Namespace = "account",
                 .Name = "org",
                 .Description = "Show the info of specified org",
                 .Usage = "${COMMAND_NAME} account org ORG_NAME [-r REGION] [--guid]",
                 .Flags = kOrgFlags},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Org>,
};

// The hidden old name in "iam".
constexpr CommandDefinition kIAMOrg = OldName("iam", "org", kOrg);

}  // namespace zt::commands::account
