/*
 * Fetches one month's usage summaries for the organizations of the user's account and shows them
 * as JSON or as a console report. The command's Run resolves the account, the report month and the
 * region in turn, and stops at the first failure. The fetched summaries then go either to the JSON
 * encoder or to a short-lived reporter. The reporter prints the billable side, the non-billable
 * side or both, depending on the account type and on whether there is non-billable usage.
 */
#include <string>
#include <vector>

#include "api/repositories/account_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/usage_repository.h"
#include "cmdline/context.h"
#include "commands/billing/commands.h"
#include "commands/billing/kit.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"

namespace zt::commands::billing {
namespace {

// Holds the UI and the summaries by reference, so both must outlive it. Run meets this by building
// it and calling print() in one statement.
class OrgsUsageSummaryReporter {
 public:
  OrgsUsageSummaryReporter(sdk::terminal::UI& ui, std::string account_type,
                           toolkit::Time month_date, toolkit::Time now,
                           const api::models::OrgsUsageSummaries& summaries)
      : util_(ui),
        ui_(ui),
        accountType_(std::move(account_type)),
        monthDate_(month_date),
        now_(now),
        summaries_(summaries),
        currencyCode_(summaries.CurrencyCode) {}

  void print() {
    util_.PrintHeader(ReportTitle("Monthly Organizations Usage Summary", monthDate_));
    printOrgsSummariesPart();
  }

 private:
  // An absent list reads as an empty one. The static vector gives the returned reference something
  // that lives past the call.
  const std::vector<api::models::OrgUsageSummary>& orgs() const {
    static const std::vector<api::models::OrgUsageSummary> kNone;
    return summaries_.Organizations ? *summaries_.Organizations : kNone;
  }

  // Counts and sizes are tested as well as costs, so usage that is free of charge still counts:
  // two app instances with every cost at 0 make this false.
  static bool isZero(const api::models::OrgUsageSummaryFields& f) {
    return f.AppInstanceCount == 0 && f.RuntimeGBHours == 0 && f.RuntimeCost == 0 &&
           f.ServiceInstanceCount == 0 && f.ServicesCost == 0 && f.ContainerInstanceCount == 0 &&
           f.ContainersGBHours == 0 && f.ContainersGBHoursCost == 0 && f.ContainersIPCount == 0 &&
           f.ContainersIPCost == 0 && f.ContainersStorageSize == 0 &&
           f.ContainersStorageCost == 0 && f.ContainersCost == 0;
  }

  // One organization with non-billable usage is enough, and printSide then lists every
  // organization, including those whose own non-billable fields are all zero.
  bool showNonBillableUsage() const {
    if (accountType_ == "TRIAL") return true;
    for (const auto& org : orgs()) {
      if (!isZero(org.NonBillableUsage)) return true;
    }
    return false;
  }

  // False when there was nothing to print, which ends the report.
  bool printSide(bool billable) {
    util_.PrintSubHeader("Organizations", billable);
    if (orgs().empty()) {
      ui_.Say("No reported usage at the end of the billing cycle.");
      return false;
    }
    for (const auto& org : orgs()) {
      util_.PrintSubSubHeader(org.OrgName + " | " + org.Region);
      // The side picks which half of the same organization is shown; the list and its order are
      // the same for both.
      printOrgUsageSummaryFields(billable ? org.BillableUsage : org.NonBillableUsage);
      ui_.Say("");
    }
    return true;
  }

  void printOrgsSummariesPart() {
    // The account type is tested first, so a TRIAL account never prints the billable side. For
    // another account with no organizations, the message is printed once and the report ends here.
    if (accountType_ != "TRIAL" && !printSide(true)) return;
    if (showNonBillableUsage()) printSide(false);
  }

  // Only three cost fields become rows. The counts and GB hours that isZero looks at are not
  // shown, so a listed organization can have nothing but zero charges.
  void printOrgUsageSummaryFields(const api::models::OrgUsageSummaryFields& f) {
    auto table = ui_.Table({"Item", ChargeHeader(monthDate_, now_)});
    table->Add({"Runtime", ChargeLabel(f.RuntimeCost, currencyCode_)});
    table->Add({"Containers", ChargeLabel(f.ContainersCost, currencyCode_)});
    table->Add({"Services", ChargeLabel(f.ServicesCost, currencyCode_)});
    table->Print();
  }

  ConsoleReporterUtil util_;
  sdk::terminal::UI& ui_;
  std::string accountType_;
  toolkit::Time monthDate_;
  toolkit::Time now_;
  const api::models::OrgsUsageSummaries& summaries_;
  std::string currencyCode_;
};

class OrgsUsageSummary final : public Command {
 public:
  explicit OrgsUsageSummary(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    auto& locator = services_.Locator();
    auto account = GetAccountOfUser(locator.AccountRepository(), config.Username());
    if (!account) return Fail(account.error());
    const bool json = context.Bool("json");
    auto& ui = services_.UI();
    auto report = StartReport(context, ui);
    if (!report) return Fail(report.error());
    // These references point into the report, which stays alive until Run returns.
    const toolkit::Time& now = report->now;
    const toolkit::Time& month = report->month;
    const std::string month_text = MonthDateString(month);

    auto region = ReportRegion(context.String("r"), locator.RegionRepository(), config);
    if (!region) return Fail(region.error());
    auto& usage = locator.UsageRepository();
    // The all-regions value selects a separate query that takes no region name.
    auto summaries = *region == kAllRegions
                         ? usage.OrgsUsageSummariesInAllRegions(account->Guid, month_text)
                         : usage.OrgsUsageSummariesInRegion(account->Guid, month_text, *region);
    if (!summaries) return Fail(summaries.error());
    // JSON returns before the OK line and the headings are written, and an indent of two spaces is
    // used.
    if (json) return PrintJSON(ui, toolkit::EncodeJson(*summaries, {.indent = "  "}));
    ui.Ok();
    ui.Say("");
    OrgsUsageSummaryReporter(ui, account->Type, month, now, *summaries).print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Run itself looks up only "r" and "json"; the month comes back from StartReport, which is handed
// the context.
constexpr runtime::command_registry::FlagDefinition kOrgsUsageSummaryFlags[] = {
    kMonthFlag, kRegionFlag, kJSONFlag};

// Arguments is left at its default, so the frame accepts any number of words here.
constexpr CommandDefinition kOrgsUsageSummary = {
    .Metadata = {.Namespace = "billing",
                 .Name = "orgs-usage-summary",
                 .Description =
                     "Show monthly usage summary for orgs in my account (account owner only)",
                 .Usage =
                     "${COMMAND_NAME} billing orgs-usage-summary [-d YYYY-MM] [-r REGION_NAME] "
                     "[--json]",
                 .Flags = kOrgsUsageSummaryFlags},
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<OrgsUsageSummary>,
};

}  // namespace zt::commands::billing
