/*
 * Checks the helpers behind the billing reports without a platform: reading the month option,
 * naming the charge column, and formatting quantities, costs, units and runtime names. The present
 * moment is passed in as a value, so the month tests do not depend on the machine's clock. A month
 * is first parsed and validated, and the resulting time is what the string and header helpers
 * take.
 */
#include "commands/billing/kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt::commands::billing {
namespace {

// The present moment: a UTC instant read at an offset (seconds east of UTC).
toolkit::Time At(int year, int month, int day, int hour, std::int32_t offset) {
  // The fields are the local reading at the offset: 1 July 01:00 at 3 * 3600 is 30 June 22:00 in
  // UTC.
  toolkit::CivilTime civil;
  civil.year = year;
  civil.month = month;
  civil.day = day;
  civil.hour = hour;
  return toolkit::TimeFromCivil(civil, offset);
}

TEST(MonthDateTest, TheMonthIsCheckedForShapeRangeAndFuture) {
  struct Case {
    const char* text;
    toolkit::Time now;
    const char* month;  // the month sent, or the error
    bool ok;
  };
  const toolkit::Time mid_june = At(2017, 6, 15, 12, 0);
  // The shape is checked before the range, so '2017-3' gets the format message while '2017-13',
  // well formed, gets the month range message. The current month is allowed and the next one is
  // not. The format is strict: a leading blank, a trailing newline and a full-width digit are all
  // refused. In the last case 04:00 at three hours ahead is 01:00 UTC on 1 July, so July has
  // begun.
  const Case cases[] = {
      {"2017-03", mid_june, "2017-03", true},
      {"2017-06", mid_june, "2017-06", true},
      {"2017-07", mid_june, "Invalid date: should not later than current month.", false},
      {"9999-01", mid_june, "Invalid date: should not later than current month.", false},
      {"2017-3", mid_june, "Invalid date format: should be 'YYYY-MM'.", false},
      {"2017/03", mid_june, "Invalid date format: should be 'YYYY-MM'.", false},
      {" 2017-03", mid_june, "Invalid date format: should be 'YYYY-MM'.", false},
      {"17-03", mid_june, "Invalid date format: should be 'YYYY-MM'.", false},
      {"2017-03\n", mid_june, "Invalid date format: should be 'YYYY-MM'.", false},
      {"２017-03", mid_june, "Invalid date format: should be 'YYYY-MM'.", false},
      {"2017-00", mid_june, "parsing time \"2017-00\": month out of range", false},
      {"2017-13", mid_june, "parsing time \"2017-13\": month out of range", false},
      // The first hours of July on a machine three hours ahead of UTC: still June in UTC,
      // so the first instant of July lies ahead and the current month is refused.
      {"2017-07", At(2017, 7, 1, 1, 3 * 3600), "Invalid date: should not later than current month.",
       false},
      {"2017-07", At(2017, 7, 1, 4, 3 * 3600), "2017-07", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto month = ParseAndValidateMonthDate(c.text, c.now);
    // Stops the test on a mismatch, because the next line reads either the value or the error and
    // must pick the one that is there.
    ASSERT_EQ(month.has_value(), c.ok);
    EXPECT_EQ(c.ok ? MonthDateString(*month) : month.error().message(), c.month);
  }
  // No text means the month of the given moment and is not an error.
  auto none = ParseAndValidateMonthDate("", mid_june);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(MonthDateString(*none), "2017-06");
}

TEST(MonthDateTest, TheChargeHeaderNamesTheCurrentMonth) {
  // An hour ahead of UTC in mid-month, so both readings fall in June and the offset cannot change
  // the answer.
  const toolkit::Time now = At(2017, 6, 15, 12, 3600);
  EXPECT_EQ(ChargeHeader(*ParseAndValidateMonthDate("2017-06", now), now), "Current Charge");
  EXPECT_EQ(ChargeHeader(*ParseAndValidateMonthDate("2017-05", now), now), "Charge");
  EXPECT_EQ(ChargeHeader(now, now), "Current Charge");
}

TEST(BillingFormatsTest, NumbersUnitsAndRuntimes) {
  // Quantities carry no trailing zeros, so 10.50 gives '10.5' and 720 has no decimal point, and
  // 0.004 is small enough to come out as '0'.
  const std::pair<double, const char*> quantities[] = {
      {720, "720"}, {1.5, "1.5"}, {0.25, "0.25"}, {100.1, "100.1"},
      {0, "0"},     {0.004, "0"}, {100, "100"},   {10.50, "10.5"}};
  for (const auto& [value, text] : quantities) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FormattedQuantity(value), text);
  }
  // A cost, unlike a quantity, keeps two decimals. The separating space stays even when the
  // currency is empty, which the report columns show as '0.00 '.
  EXPECT_EQ(ChargeLabel(12.5, "USD"), "12.50 USD");
  EXPECT_EQ(ChargeLabel(0, ""), "0.00 ");
  EXPECT_EQ(MappedUnitLabel("GB-HOURS"), "GB-hours");
  EXPECT_EQ(MappedUnitType("GB-HOURS"), "Memory");
  EXPECT_EQ(MappedUnitLabel("PARTITION"), "Instances");
  // Units are matched with their case, and one that is not known is handed back unchanged, so a
  // new unit still shows up in a report.
  EXPECT_EQ(MappedUnitLabel("gb-hours"), "gb-hours");
  EXPECT_EQ(MappedUnitType("NEW_UNIT"), "NEW_UNIT");

  // The Id and the BssRuntimeName differ here on purpose of the lookups below: the second finds
  // the template, the first does not.
  api::models::Template quen;
  quen.Id = "quen-template";
  quen.Name = "SDK for Quen";
  quen.Categories = {"runtime"};
  quen.Metadata.BssRuntimeName = "sdk-quen";
  api::models::Template kettle;
  kettle.Id = "kettle";
  kettle.Name = "Kettle";
  kettle.Categories = {"Runtime"};
  api::models::Template brine;
  brine.Id = "brine-platform";
  brine.Name = "Brine";
  brine.Categories = {"boilerplate", "runtime"};
  const std::vector<api::models::Template> templates{quen, kettle, brine};
  EXPECT_EQ(MappedRuntimeName("sdk-quen", templates), "SDK for Quen");
  EXPECT_EQ(MappedRuntimeName("quen-template", templates), "Other runtimes");
  // These two templates are given no BssRuntimeName. Asking by their Id gives the catch-all name,
  // although both have a runtime category in some spelling.
  EXPECT_EQ(MappedRuntimeName("kettle", templates), "Other runtimes");
  EXPECT_EQ(MappedRuntimeName("brine-platform", templates), "Other runtimes");
}

}  // namespace
}  // namespace zt::commands::billing
