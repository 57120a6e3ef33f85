/*
 * Supplies the steps and texts the billing commands have in common. StartReport reads the clock
 * once, checks the requested month and announces the retrieval; the resulting pair of times then
 * feeds the usage request, the report title and the charge headers. Codes sent by the service are
 * turned into labels by two fixed tables, and runtime ids into names by searching the templates.
 * The heading helpers and PrintJSON write to the terminal, while the formatting functions just
 * return strings.
 */
#include "commands/billing/kit.h"

#include <chrono>
#include <unordered_map>

#include "api/repositories/account_repository.h"
#include "cmdline/context.h"
#include "commands/kit/find_region.h"
#include "platform/system.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/clock_time.h"
#include "toolkit/format.h"

namespace zt::commands::billing {
namespace {

using Table = std::unordered_map<std::string_view, std::string_view>;

// Built on the first call and kept for the rest of the run. Keys and labels are views of string
// literals, so an entry made from a temporary string would dangle. Different codes may share a
// label: INSTANCE, PLAN and PARTITION all read "Instances".
const Table& UnitLabels() {
  static const Table labels = {
      {"GB-HOURS", "GB-hours"},
      {"IP", "IP address"},
      {"MEGABYTE", "Megabytes"},
      {"GIGABYTE", "Gigabytes"},
      {"API_CALL", "API calls"},
      {"LIGHT_API_CALL", "Light API calls"},
      {"HEAVY_API_CALL", "Heavy API calls"},
      {"BYTE", "Bytes"},
      {"HOUR", "Hours"},
      {"MINUTE", "Minutes"},
      {"INSTANCE", "Instances"},
      {"PLAN", "Instances"},
      {"DEVICE", "Devices"},
      {"PUSH_NOTIFICATION", "Push notifications"},
      {"USER", "Users"},
      {"JOB", "Jobs"},
      {"ENDPOINT", "Endpoints"},
      {"MESSAGE", "Messages"},
      {"APPLICATION", "Applications"},
      {"SCALING_ACTIVITY", "Scaling activities"},
      {"STAGE", "Application instances"},
      {"DEVICE_REGION_TESTS", "Region checks"},
      {"ACTIVE_DEVICE", "Active devices"},
      {"WORKFLOW_TASK", "Started tasks"},
      {"HOURLY_SESSION", "Hourly sessions"},
      {"DAILY_SESSION", "Daily sessions"},
      {"GIGABYTE_OUTBOUND", "Outbound gigabytes"},
      {"TWEET", "Tweet"},
      {"HEAVY_REPORT_EXECUTIONS", "Heavy reports generated"},
      {"LIGHT_REPORT_EXECUTIONS", "Light reports generated"},
      {"DOCUMENT_GENERATIONS", "Documents generated"},
      {"CHARACTER", "Characters generated"},
      {"INSTANCE_HOUR", "Instance hour"},
      {"TRANSACTION", "Transaction"},
      {"PARTITION_HOUR", "Partition hour"},
      {"PARTITION", "Instances"},
      {"INSTANCES_PER_MONTH", "Service instance"},
      {"REALTIME_PREDICTIONS_PER_MONTH", "1000 real-time predictions"},
      {"COMPUTE_HOURS_PER_MONTH", "Model training compute hours"},
      {"BATCH_PREDICTIONS_PER_MONTH", "1000 batch predictions"},
      {"EMAIL_COUNT", "Email"},
      {"SMSMESSAGE_COUNT", "SMS"},
      {"VOICECALL_COUNT", "Voice"},
      {"STORAGE_VOLUME_GIGABYTE", "Volumes (Gigabytes)"},
      {"STORAGE_VOLUME_SNAPSHOT_GIGABYTE", "Snapshots (Gigabytes)"},
      {"MAXUSER_COUNT", "Authorized Users per Month"},
      {"SECURITY_GROUP_RULE", "Security group rules"},
      {"SECURITY_GROUP", "Security groups"},
      {"ASSIGNED_SECURITY_GROUP", "Assigned security groups"},
      {"ASSIGNED_INSTANCE", "Assigned instances"},
      {"CUSTOM_MODEL_STORAGE_INSTANCE", "Custom Model Instances"},
  };
  return labels;
}

// Names what a container unit measures, for the Item column of the account report, where
// UnitLabels names the unit itself: GB-HOURS is "Memory" here and "GB-hours" there.
const Table& UnitTypes() {
  static const Table types = {
      {"GB-HOURS", "Memory"}, {"IP", "IP address"}, {"GIGABYTE", "External storage"}};
  return types;
}

// A code missing from the table is returned as it came, so a unit the tables do not know still
// gets a readable row. The match is exact, including case.
std::string Mapped(const Table& table, std::string_view key) {
  auto found = table.find(key);
  return std::string(found == table.end() ? key : found->second);
}

// Compares against the ASCII range directly, so the result does not depend on the locale and a
// negative char is simply not a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The month is checked before the progress line is printed, so a bad date yields just the error.
// With --json the line is held back to keep the output parseable.
Result<ReportMonth> StartReport(const cmdline::Context& context, sdk::terminal::UI& ui) {
  const toolkit::Time now = Now();
  auto month = ParseAndValidateMonthDate(context.String("d"), now);
  if (!month) return Fail(month.error());
  if (!context.Bool("json")) ui.Say(runtime::i18n::T("Retrieving usage information..."));
  return ReportMonth{now, *month};
}

toolkit::Time Now() {
  return toolkit::InLocal(toolkit::TimeFromSystemClock(std::chrono::system_clock::now()),
                          platform::LocalUtcOffsetSeconds);
}

Result<toolkit::Time> ParseAndValidateMonthDate(std::string_view value, const toolkit::Time& now) {
  // Without -d the report month is the present moment itself, not the first of the month; the
  // later uses read no more than its year and month.
  if (value.empty()) return now;
  bool shaped = value.size() == 7 && value[4] == '-';
  // Position 4 is the dash and is skipped. The shaped test comes before the indexing, so a value
  // shorter than seven characters is never read past its end. "2014-06" passes, "2014-6" fails on
  // length, and "2014-13" passes this test and is left to ParseYearMonth.
  for (std::size_t i : {0, 1, 2, 3, 5, 6}) {
    if (shaped && !IsDigit(value[i])) shaped = false;
  }
  if (!shaped) return Fail(runtime::i18n::T("Invalid date format: should be 'YYYY-MM'."));
  auto month = toolkit::ParseYearMonth(value);
  if (!month) return Fail(month.error());
  // The first instant of the month is what is compared, so a month already under way is accepted:
  // on 15 June 2014, "2014-06" stands for 1 June and passes, while "2014-07" is refused.
  if (toolkit::CompareInstants(*month, now) > 0) {
    return Fail(runtime::i18n::T("Invalid date: should not later than current month."));
  }
  return *month;
}

std::string MonthDateString(const toolkit::Time& date) { return toolkit::FormatYearMonth(date); }

// Both year and month must agree, so June 2013 is not current in June 2014.
bool IsCurMonth(const toolkit::Time& date, const toolkit::Time& now) {
  auto a = toolkit::ToCivil(date);
  auto b = toolkit::ToCivil(now);
  return a.year == b.year && a.month == b.month;
}

std::string ChargeHeader(const toolkit::Time& date, const toolkit::Time& now) {
  return IsCurMonth(date, now) ? "Current Charge" : "Charge";
}

std::string FormattedCost(double cost) { return toolkit::Sprintf("%0.2f", cost); }

// For example, 12.5 with "USD" gives "12.50 USD". Costs keep their two decimals, unlike
// quantities.
std::string ChargeLabel(double cost, std::string_view currency_code) {
  return FormattedCost(cost) + " " + std::string(currency_code);
}

// Rounds to two decimals, then drops what adds nothing: 1.50 becomes "1.5" and 3.00 becomes "3".
std::string FormattedQuantity(double quantity) {
  std::string text = toolkit::Sprintf("%0.2f", quantity);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The point stops the zero stripping, so 100.00 goes to "100." and then "100", not to "1". It
  // has to be removed after the zeros, not before.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string MappedUnitLabel(std::string_view unit) { return Mapped(UnitLabels(), unit); }
std::string MappedUnitType(std::string_view unit) { return Mapped(UnitTypes(), unit); }

// Templates of other categories are passed over in the name search, so they cannot match a runtime
// id by chance.
bool IsRuntime(const api::models::Template& item) {
  for (const auto& category : item.Categories) {
    if (category == "runtime") return true;
  }
  return false;
}

// Finds the display name for a runtime id. An id containing "platform" is put under "Other
// runtimes" without a search, as is an id no runtime template matches. The first match wins if
// several templates share a key.
std::string MappedRuntimeName(std::string_view runtime_id,
                              const std::vector<api::models::Template>& templates) {
  constexpr std::string_view kOther = "Other runtimes";
  if (runtime_id.find("platform") != std::string_view::npos) return std::string(kOther);
  for (const auto& item : templates) {
    if (!IsRuntime(item)) continue;
    std::string_view key = item.RuntimeId.empty() ? item.Id : item.RuntimeId;
    // The key of a template is its BssRuntimeName if set, else its RuntimeId, else its Id. Just
    // one of them is compared, so a template with a BssRuntimeName is not found by its RuntimeId.
    if (!item.Metadata.BssRuntimeName.empty()) key = item.Metadata.BssRuntimeName;
    if (key == runtime_id) return item.Name;
  }
  return std::string(kOther);
}

// "Monthly Organizations Usage" for June 2014 gives the brand followed by "Monthly Organizations
// Usage On June 2014".
std::string ReportTitle(std::string_view format_middle, const toolkit::Time& date) {
  auto civil = toolkit::ToCivil(date);
  return std::string(kBrand) + " " + std::string(format_middle) + " On " +
         std::string(toolkit::MonthName(civil.month)) + " " + std::to_string(civil.year);
}

Result<api::models::V2Account> GetAccountOfUser(api::repositories::AccountRepository& repository,
                                                std::string_view username) {
  auto account = repository.V2AccountByOwner(username);
  if (!account) {
    return Fail(
        runtime::i18n::T("Unable to get account id of user '{{.Username}}'. Error: {{.Error}}.",
                         {{"Username", sdk::terminal::EntityNameColor(username)},
                          {"Error", account.error().message()}}));
  }
  return account;
}

Result<std::string> ReportRegion(std::string_view value,
                                 api::repositories::RegionRepository& regions,
                                 const sdk::configuration::core_config::Reader& config) {
  // Tested before the look-up, since "all" is a keyword here and not the name of a region. The
  // comparison is exact, so "ALL" is looked up like any other name.
  if (value == kAllRegions) return std::string(kAllRegions);
  if (value.empty()) return config.Region().Name;
  auto region = kit::FindRegion(regions, value);
  if (!region) return Fail(region.error());
  return region->Name;
}

void ConsoleReporterUtil::PrintHeader(std::string_view title) {
  const std::string rule(70, '=');
  ui_.Say(sdk::terminal::HeaderColor(rule));
  ui_.Say(sdk::terminal::HeaderColor(title));
  ui_.Say(sdk::terminal::HeaderColor(rule));
}

// The flag picks the wording that tells the two sides of a report apart: "Runtime | Credit Card
// Charge" for billable usage, "Runtime | Free Trial" for the rest.
void ConsoleReporterUtil::PrintSubHeader(std::string_view title, bool billable) {
  ui_.Say("");
  ui_.Say(sdk::terminal::HeaderColor(std::string(title) + " | " +
                                     (billable ? "Credit Card Charge" : "Free Trial")));
  ui_.Say(sdk::terminal::HeaderColor(std::string(70, '-')));
}

void ConsoleReporterUtil::PrintSubSubHeader(std::string_view text) {
  ui_.Say(sdk::terminal::EntityNameColor(text));
}

// Takes the encoder's result whole, so callers can pass EncodeJson's return value straight in; an
// encoding error becomes the command's error and nothing is printed.
Status PrintJSON(sdk::terminal::UI& ui, Result<std::string> text) {
  if (!text) return Fail(text.error());
  ui.Say(*text);
  return {};
}

}  // namespace zt::commands::billing
