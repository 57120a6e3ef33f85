// What the billing reports share: the month and region arguments, the unit and runtime
// names, the number formats, the heading lines of the console reports and the JSON
// printing. Report texts are fixed English; messages and errors are translated.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/models/account.h"
#include "api/models/console.h"
#include "cmdline/flag.h"
#include "runtime/command_registry/command_definition.h"
#include "toolkit/error.h"
#include "toolkit/time.h"

namespace zt::cmdline {
class Context;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::api::repositories {
class AccountRepository;
class RegionRepository;
}  // namespace zt::api::repositories
namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::commands::billing {

inline constexpr std::string_view kBrand = "Qelt Cloud";

// The shared flags.
inline constexpr runtime::command_registry::FlagDefinition kMonthFlag = {
    .Name = "d", .Kind = cmdline::FlagKind::kString, .Usage = "Year month (e.g. 2014-06)"};
inline constexpr runtime::command_registry::FlagDefinition kRegionFlag = {
    .Name = "r",
    .Kind = cmdline::FlagKind::kString,
    .Usage =
        "Region name. If not specified, the default is current region. If set to "
        "'all', usage in all regions is shown"};
inline constexpr runtime::command_registry::FlagDefinition kJSONFlag = {
    .Name = "json", .Kind = cmdline::FlagKind::kBool, .Usage = "Output result in JSON format"};

// The present moment in local time.
toolkit::Time Now();

// The start of a usage report: the month of "-d" checked against the present moment (see
// ParseAndValidateMonthDate), then, unless "--json", "Retrieving usage information...".
struct ReportMonth {
  toolkit::Time now;
  toolkit::Time month;
};
Result<ReportMonth> StartReport(const cmdline::Context& context, sdk::terminal::UI& ui);

// `-d` as a report month: empty gives `now`; otherwise "YYYY-MM" in ASCII digits, a real
// month, and not after `now`, giving the first instant of that month in UTC.
Result<toolkit::Time> ParseAndValidateMonthDate(std::string_view value, const toolkit::Time& now);
// "2017-03", in the date's own offset: the month the usage service is asked for.
std::string MonthDateString(const toolkit::Time& date);
// Whether `now` (local time) lies in the year and month of `date`.
bool IsCurMonth(const toolkit::Time& date, const toolkit::Time& now);
// "Current Charge" for the present month, "Charge" otherwise.
std::string ChargeHeader(const toolkit::Time& date, const toolkit::Time& now);

std::string FormattedCost(double cost);
std::string ChargeLabel(double cost, std::string_view currency_code);
std::string FormattedQuantity(double quantity);
std::string MappedUnitLabel(std::string_view unit);
std::string MappedUnitType(std::string_view unit);
bool IsRuntime(const api::models::Template& item);
std::string MappedRuntimeName(std::string_view runtime_id,
                              const std::vector<api::models::Template>& templates);
// "<brand> <what> On <Month> <year>".
std::string ReportTitle(std::string_view format_middle, const toolkit::Time& date);

// The account whose owner is the logged-in user.
Result<api::models::V2Account> GetAccountOfUser(api::repositories::AccountRepository& repository,
                                                std::string_view username);

// The report region: "all" (exactly) is every region and gives "all"; another name is
// looked up and gives the region's own name; none gives the targeted region's name.
Result<std::string> ReportRegion(std::string_view value,
                                 api::repositories::RegionRepository& regions,
                                 const sdk::configuration::core_config::Reader& config);
inline constexpr std::string_view kAllRegions = "all";

// The heading lines of the console reports.
class ConsoleReporterUtil {
 public:
  explicit ConsoleReporterUtil(sdk::terminal::UI& ui) : ui_(ui) {}
  void PrintHeader(std::string_view title);
  void PrintSubHeader(std::string_view title, bool billable);
  void PrintSubSubHeader(std::string_view text);

 private:
  sdk::terminal::UI& ui_;
};

// Prints `text` (an indented JSON document) and a line break.
Status PrintJSON(sdk::terminal::UI& ui, Result<std::string> text);

}  // namespace zt::commands::billing
