/*
 * Reports a month of usage for an org, looked up by name in one region or in all of them. The
 * command settles the month and region first, then finds the org or orgs, then requests usage for
 * each one found. Both look-up paths return a list of usage records, so the JSON and console
 * output after them need not know which was taken. The console form is handed to
 * PrintOrgUsageReport.
 */
#include <string>
#include <vector>

#include "api/repositories/org_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/usage_repository.h"
#include "cmdline/context.h"
#include "commands/billing/commands.h"
#include "commands/billing/kit.h"
#include "commands/billing/org_usage_report.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"

namespace zt::commands::billing {
namespace {

using sdk::terminal::EntityNameColor;

class OrgUsage final : public Command {
 public:
  explicit OrgUsage(SharedServices& services) : services_(services) {}

  // Month and region are checked in that order, before the org is looked up, so an invalid flag is
  // reported ahead of an unknown org.
  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const bool json = context.Bool("json");
    auto& ui = services_.UI();
    auto report = StartReport(context, ui);
    if (!report) return Fail(report.error());
    const toolkit::Time& now = report->now;
    const toolkit::Time& month = report->month;
    const std::string month_text = MonthDateString(month);

    // Indexing without a test relies on Exactly(1) in the command definition below.
    const std::string& org_name = context.Args()[0];
    auto region = ReportRegion(context.String("r"), services_.Locator().RegionRepository(), config);
    if (!region) return Fail(region.error());
    // ReportRegion returns the "all" keyword unchanged, and a region's name otherwise, so
    // comparing with the same constant is enough to choose the path.
    Result<std::vector<api::models::OrgUsage>> usages =
        *region == kAllRegions ? retrieveOrgUsageInAllRegions(org_name, month_text)
                               : retrieveOrgUsageInRegion(org_name, *region, month_text);
    if (!usages) return Fail(usages.error());
    // What is encoded is the list, even when a single region was asked for, so the JSON has the
    // same shape with and without -r all.
    if (json) return PrintJSON(ui, toolkit::EncodeJson(*usages, {.indent = "  "}));
    ui.Ok();
    ui.Say("");
    PrintOrgUsageReport(ui, month, now, *usages);
    return {};
  }

 private:
  // The look-up's message; a cause other than the org's absence follows on its own line,
  // so that an expired login or a network fault does not read as a missing org.
  static std::string withCause(std::string message, const Error* cause) {
    // A null cause means the search itself worked but found nothing, so there is no further
    // message to add.
    if (cause == nullptr || cause->Is(ErrorKind::kModelNotFound)) return message;
    return message + "\n" + cause->message();
  }

  // Yields a list of exactly one record, to match the result of the all-regions search.
  Result<std::vector<api::models::OrgUsage>> retrieveOrgUsageInRegion(const std::string& org_name,
                                                                      const std::string& region,
                                                                      const std::string& month) {
    auto org = services_.Locator().OrgRepository().FindByName(org_name, region);
    if (!org) {
      return Fail(
          withCause(runtime::i18n::T(
                        "Unable to find org '{{.Org}}' in region '{{.Region}}'.",
                        {{"Org", EntityNameColor(org_name)}, {"Region", EntityNameColor(region)}}),
                    &org.error()));
    }
    auto usage = retrieveOrgUsage(*org, month);
    if (!usage) return Fail(usage.error());
    return std::vector<api::models::OrgUsage>{std::move(*usage)};
  }

  Result<std::vector<api::models::OrgUsage>> retrieveOrgUsageInAllRegions(
      const std::string& org_name, const std::string& month) {
    auto orgs = services_.Locator().OrgRepository().FindByNameInAllRegions(org_name);
    // A failed search and an empty result give the same message, and the cause is attached just
    // for the failure. The failure test has to come first, because a failed result has no list to
    // ask for emptiness.
    if (!orgs || orgs->empty()) {
      return Fail(withCause(runtime::i18n::T("Unable to find orgs '{{.Org}}' in all regions.",
                                             {{"Org", EntityNameColor(org_name)}}),
                            orgs ? nullptr : &orgs.error()));
    }
    std::vector<api::models::OrgUsage> usages;
    // The first org whose usage cannot be fetched ends the command, and records already gathered
    // are dropped. A report over all regions is therefore complete or not printed at all.
    for (const auto& org : *orgs) {
      auto usage = retrieveOrgUsage(org, month);
      if (!usage) return Fail(usage.error());
      usages.push_back(std::move(*usage));
    }
    return usages;
  }

  // Region and name are read from the org record, not from the command line. That lets both paths
  // share this method: in the all-regions search the orgs may lie in different regions, and the
  // error names the one that failed.
  Result<api::models::OrgUsage> retrieveOrgUsage(const api::models::OrganizationFields& org,
                                                 const std::string& month) {
    auto usage = services_.Locator().UsageRepository().OrgUsage(org.Guid, month, org.Region);
    if (!usage) {
      return Fail(runtime::i18n::T(
          "Unable to retrieve usage details of org '{{.Org}}' in region '{{.Region}}'. Error: "
          "{{.Error}}.",
          {{"Org", EntityNameColor(org.Name)},
           {"Region", EntityNameColor(org.Region)},
           {"Error", usage.error().message()}}));
    }
    return usage;
  }

  SharedServices& services_;
};

}  // namespace

// Adds the region flag to the two flags the account report takes.
constexpr runtime::command_registry::FlagDefinition kOrgUsageFlags[] = {kMonthFlag, kRegionFlag,
                                                                        kJSONFlag};

constexpr CommandDefinition kOrgUsage = {
    .Metadata = {.Namespace = "billing",
                 .Name = "org-usage",
                 .Description = "Show monthly usage details of an org (billing manager only)",
                 .Usage =
                     "${COMMAND_NAME} billing org-usage ORG_NAME [-d YYYY-MM] [-r REGION_NAME] "
                     "[--json]",
                 .Flags = kOrgUsageFlags},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgUsage>,
};

}  // namespace zt::commands::billing
