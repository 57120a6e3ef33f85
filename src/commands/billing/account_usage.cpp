/*
 * Fetches one month of usage for the account owned by the logged-in user and prints it as JSON or
 * as console tables. The command resolves the account, checks the month, asks the usage service
 * and, for console output with runtimes in it, also loads the templates that turn runtime ids into
 * names. The reporter then prints a billable and a non-billable part, both built from the same
 * four sections: summary, runtimes, containers and services. Labels, number formats and headings
 * come from the billing kit, so they match the org report.
 */
#include <string>
#include <vector>

#include "api/repositories/account_repository.h"
#include "api/repositories/console_repositories.h"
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

using api::models::ResourceUsage;

// Prints the console form of one account's usage. It keeps references to the usage record and the
// templates, so both must outlive it; the command creates it as a temporary and prints at once.
class accountUsageConsoleReporter {
 public:
  accountUsageConsoleReporter(sdk::terminal::UI& ui, std::string account_type,
                              toolkit::Time month_date, toolkit::Time now,
                              const api::models::AccountUsage& usage,
                              const std::vector<api::models::Template>& templates)
      : util_(ui),
        ui_(ui),
        accountType_(std::move(account_type)),
        monthDate_(month_date),
        now_(now),
        usage_(usage),
        templates_(templates),
        currencyCode_(usage.CurrencyCode) {}

  void print() {
    util_.PrintHeader(ReportTitle("Monthly Account Usage Summary", monthDate_));
    // A trial account gets no billable part, while showNonBillable() is true for it whatever the
    // figures are, so the report is not left with a bare title.
    if (accountType_ != "TRIAL") {
      printPart(usage_.Summary.BillableUsage, usage_.BillableUsage, true);
    }
    if (showNonBillable())
      printPart(usage_.Summary.NonBillableUsage, usage_.NonBillableUsage, false);
  }

 private:
  // A usage list may be absent as well as empty, and both count as having no entries.
  static bool hasEntries(const api::models::UsageList<ResourceUsage>& list) {
    return list && !list->empty();
  }

  // Overage quantities and the support type count as well as the costs: a summary whose costs are
  // all 0 but whose support type is set is not zero, and so brings up the non-billable part.
  static bool isZero(const api::models::AccountUsageSummaryFields& f) {
    return f.RuntimeCost == 0 && f.ServicesCost == 0 && f.ContainersCost == 0 &&
           f.ThirdPartyServicesCost == 0 && f.Support.Cost == 0 && f.Support.Type.empty() &&
           f.Support.Overage.Cost == 0 && f.Support.Overage.Quantity == 0 &&
           f.Subscription.Cost == 0 && f.Subscription.Overage.Cost == 0 &&
           f.Subscription.Overage.Quantity == 0;
  }

  // For an account that is not on trial, the non-billable part appears if its summary is not zero
  // or a list has entries. With all costs at 0 and one container entry it is printed; with all
  // costs at 0, no support type and three empty lists it is left out.
  bool showNonBillable() const {
    const auto& side = usage_.NonBillableUsage;
    return accountType_ == "TRIAL" || !isZero(usage_.Summary.NonBillableUsage) ||
           hasEntries(side.Runtimes) || hasEntries(side.Containers) || hasEntries(side.Services);
  }

  void printPart(const api::models::AccountUsageSummaryFields& summary,
                 const api::models::AccountUsageFields& fields, bool billable) {
    printSummaryPart(summary, billable);
    printPlanTable("Runtime", "No reported runtime usage at the end of the billing cycle.",
                   fields.Runtimes, billable,
                   [this](const ResourceUsage& r, const api::models::UnitUsage&) {
                     // A runtime resource carries an id, so its name is looked up in the templates
                     // the command loaded beforehand.
                     return MappedRuntimeName(r.ResourceId, templates_);
                   });
    printPlanTable("Containers", "No reported containers usage at the end of the billing cycle.",
                   fields.Containers, billable,
                   [](const ResourceUsage&, const api::models::UnitUsage& u) {
                     // Container rows are named after the kind of unit, not the resource: GIGABYTE
                     // gives "External storage" in the Item column and "Gigabytes" in the Unit
                     // column.
                     return MappedUnitType(u.Unit);
                   });
    printServicesPart(fields.Services, billable);
  }

  std::string charge(double cost) const { return ChargeLabel(cost, currencyCode_); }

  void printSummaryPart(const api::models::AccountUsageSummaryFields& f, bool billable) {
    util_.PrintSubHeader("Summary", billable);
    auto table = ui_.Table({"Item", ChargeHeader(monthDate_, now_)});
    table->Add({"Runtime", charge(f.RuntimeCost)});
    table->Add({"Containers", charge(f.ContainersCost)});
    table->Add({"Services", charge(f.ServicesCost)});
    // Support and subscription rows are left out at zero cost, unlike the three rows above, which
    // are printed even as 0.00.
    if (f.Support.Cost > 0) table->Add({"Support", charge(f.Support.Cost)});
    if (f.Subscription.Cost > 0) table->Add({"Subscription", charge(f.Subscription.Cost)});
    table->Print();
  }

  // Shared by the runtime and container sections, which differ in the first cell. The callable
  // receives both the resource and the unit because one caller names the row by the resource and
  // the other by the unit.
  template <class FirstColumn>
  void printPlanTable(const char* title, const char* none,
                      const api::models::UsageList<ResourceUsage>& list, bool billable,
                      FirstColumn first_column) {
    util_.PrintSubHeader(title, billable);
    if (!hasEntries(list)) {
      ui_.Say(none);
      return;
    }
    auto table = ui_.Table({"Item", "Unit", "Usage", ChargeHeader(monthDate_, now_)});
    for (const auto& resource : *list) {
      // Only a resource of exactly one plan is shown.
      if (!resource.Plans || resource.Plans->size() != 1) continue;
      const auto& units = resource.Plans->front().Units;
      // Units is optional too and has to be tested before the loop dereferences it.
      if (!units) continue;
      for (const auto& unit : *units) {
        table->Add({first_column(resource, unit), MappedUnitLabel(unit.Unit),
                    FormattedQuantity(unit.Quantity), charge(unit.Cost)});
      }
    }
    table->Print();
  }

  // Gives each service its own heading and table. All plans of a service are listed here, with the
  // plan id in the first column, whereas printPlanTable skips a resource that has several plans.
  void printServicesPart(const api::models::UsageList<ResourceUsage>& list, bool billable) {
    util_.PrintSubHeader("Services", billable);
    if (!hasEntries(list)) {
      ui_.Say("No reported services usage at the end of the billing cycle.");
      return;
    }
    for (const auto& service : *list) {
      util_.PrintSubSubHeader(service.ResourceName);
      auto table = ui_.Table({"Plan", "Unit", "Usage", ChargeHeader(monthDate_, now_)});
      if (service.Plans) {
        for (const auto& plan : *service.Plans) {
          if (!plan.Units) continue;
          for (const auto& unit : *plan.Units) {
            table->Add({plan.PlanId, MappedUnitLabel(unit.Unit), FormattedQuantity(unit.Quantity),
                        charge(unit.Cost)});
          }
        }
      }
      table->Print();
      ui_.Say("");
    }
  }

  ConsoleReporterUtil util_;
  sdk::terminal::UI& ui_;
  std::string accountType_;
  toolkit::Time monthDate_;
  toolkit::Time now_;
  const api::models::AccountUsage& usage_;
  const std::vector<api::models::Template>& templates_;
  // Copied from the usage record so that charge() can label amounts in both parts with the
  // account's one currency.
  std::string currencyCode_;
};

class AccountUsage final : public Command {
 public:
  explicit AccountUsage(SharedServices& services) : services_(services) {}

  // The account comes first because the usage request needs its Guid and the report its Type. A
  // failure at any step returns before the tables are started.
  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    auto& locator = services_.Locator();
    auto account = GetAccountOfUser(locator.AccountRepository(), config.Username());
    if (!account) return Fail(account.error());
    const bool json = context.Bool("json");
    auto& ui = services_.UI();
    // An invalid -d ends the command here, before usage is requested. The report's now and month
    // are used for the rest of the run, so the charge headers agree with the check.
    auto report = StartReport(context, ui);
    if (!report) return Fail(report.error());
    const toolkit::Time& now = report->now;
    const toolkit::Time& month = report->month;

    auto usage = locator.UsageRepository().AccountUsage(account->Guid, MonthDateString(month));
    if (!usage) {
      return Fail(runtime::i18n::T("Unable to retrieve account usage. Error: {{.Error}}.",
                                   {{"Error", usage.error().message()}}));
    }
    // Returns before the template request and the OK line: the JSON holds the usage record as
    // received, and runtime names are not needed for it.
    if (json) return PrintJSON(ui, toolkit::EncodeJson(*usage, {.indent = "  "}));

    std::vector<api::models::Template> templates;
    auto listed = [](const api::models::UsageList<api::models::ResourceUsage>& list) {
      return list && !list->empty();
    };
    // Templates serve the runtime table alone, so the request is made just when one of the two
    // sides lists a runtime. Otherwise the vector stays empty and is never searched.
    if (listed(usage->BillableUsage.Runtimes) || listed(usage->NonBillableUsage.Runtimes)) {
      auto fetched = locator.TemplateRepository().Templates();
      if (!fetched) {
        return Fail(runtime::i18n::T("Unable to retrieve runtime name. Error:{{.Error}}.",
                                     {{"Error", fetched.error().message()}}));
      }
      templates = std::move(*fetched);
    }
    ui.Ok();
    ui.Say("");
    accountUsageConsoleReporter(ui, account->Type, month, now, *usage, templates).print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// There is no region flag here, unlike the org report: the usage request is made for the account
// as a whole.
constexpr runtime::command_registry::FlagDefinition kAccountUsageFlags[] = {kMonthFlag, kJSONFlag};

constexpr CommandDefinition kAccountUsage = {
    .Metadata = {.Namespace = "billing",
                 .Name = "account-usage",
                 .Description = "Show monthly usage details of my account (account owner only)",
                 .Usage = "${COMMAND_NAME} billing account-usage [-d YYYY-MM] [--json]",
                 .Flags = kAccountUsageFlags},
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<AccountUsage>,
};

}  // namespace zt::commands::billing
