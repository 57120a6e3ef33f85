/*
 * Runs billing orgs-usage-summary over one account's metering reply and compares the printed
 * summary. The account is found first, its type decides whether the charged or the free side is
 * shown, and the region option then narrows the organizations within the single reply. Tests that
 * need another account type or reply route it again after SetUp, which replaces the default.
 */
#include <gtest/gtest.h>

#include "commands/billing/billing_fixture.h"

namespace zt::commands::billing {
namespace {

using testing::BillingFixture;
using testing::BillingTest;
using testing::FakeResponse;
using testing::ZtResult;

class OrgsUsageSummaryTest : public BillingTest {
 protected:
  // One account-wide reply serves every region, so unlike a lookup per organization no region
  // appears in the path.
  void SetUp() override {
    BillingTest::SetUp();
    RouteUsage("/v2/metering/accounts/acc-1/usage/2017-03",
               {200, BillingFixture("summary_usage.json")});
  }
};

TEST_F(OrgsUsageSummaryTest, AllRegionsShowBothSidesWhenAFreeFigureIsNotZero) {
  // The stray 'x' must be ignored.
  ZtResult result = Zt({"billing", "orgs-usage-summary", "-d", "2017-03", "-r", "all", "x"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, BillingFixture("summary_all.out"));
}

TEST_F(OrgsUsageSummaryTest, ARegionNarrowsTheReportAndTheJSON) {
  // Without -r the report covers the targeted region, us-south, and not all of them.
  ZtResult result = Zt({"billing", "orgs-usage-summary", "-d", "2017-03"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, BillingFixture("summary_us_south.out"));

  ZtResult json = Zt({"billing", "orgs-usage-summary", "-d", "2017-03", "-r", "eu-gb", "--json"});
  EXPECT_EQ(json.exit_code, 0) << json.out << json.err;
  EXPECT_EQ(json.out, BillingFixture("summary_eu_gb_json.out"));
}

TEST_F(OrgsUsageSummaryTest, ATrialAccountShowsOnlyTheFreeSide) {
  RouteAccounts("TRIAL");
  // The organization has a name and a region but no figures, so the report has to cope with absent
  // usage and an empty currency.
  RouteUsage(
      "/v2/metering/accounts/acc-1/usage/2017-03",
      {200,
       R"({"currency_code":"","summary":{"organizations":[{"name":"dev","region":"us-south"}]}})"});
  ZtResult result = Zt({"billing", "orgs-usage-summary", "-d", "2017-03"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, BillingFixture("summary_trial.out"));
}

// A month without organizations says so under the side that would list them, the charged
// side of a paying account or the free side of a trial, and the report ends there.
TEST_F(OrgsUsageSummaryTest, AMonthWithoutOrganizationsSaysThatNoUsageWasReported) {
  struct Case {
    const char* name;
    const char* account_type;
    const char* usage;
    const char* side;
  };
  // An empty list and a missing one must read the same. The account type alone picks the side
  // named in the heading.
  const Case cases[] = {
      {"an empty list", "PAYG", R"({"currency_code":"USD","summary":{"organizations":[]}})",
       "Credit Card Charge"},
      {"no list", "PAYG", R"({"currency_code":"USD","summary":{}})", "Credit Card Charge"},
      {"a trial", "TRIAL", R"({"currency_code":"","summary":{"organizations":[]}})", "Free Trial"},
  };
  const std::string rule(70, '-');
  const std::string banner(70, '=');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RouteAccounts(c.account_type);
    RouteUsage("/v2/metering/accounts/acc-1/usage/2017-03", {200, c.usage});
    ZtResult result = Zt({"billing", "orgs-usage-summary", "-d", "2017-03"});
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    // The whole output is compared, so a second side or a table after the notice would fail. The
    // month 2017-03 is written out as 'March 2017'.
    EXPECT_EQ(result.out, "Retrieving usage information...\nOK\n\n" + banner +
                              "\nQelt Cloud Monthly Organizations Usage Summary On March 2017\n" +
                              banner + "\n\nOrganizations | " + c.side + "\n" + rule +
                              "\nNo reported usage at the end of the billing cycle.\n");
  }
}

TEST_F(OrgsUsageSummaryTest, NoOwnedAccountFailsBeforeTheMonthIsChecked) {
  // The listing holds an account, but its owner is someone else.
  api::testing::RouteCFListing(platform_, Host("accountmanagement"), "/coe/v2/accounts",
                               {testing::AccountResource("acc-0", "PAYG", "someone@example.com")});
  // The month is wrong as well, so the message shows which check comes first: the account error
  // must hide the month error.
  ZtResult result = Zt({"billing", "orgs-usage-summary", "-d", "2017-13"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(
      result.out.rfind("FAILED\nUnable to get account id of user 'owner@example.com'. Error: ", 0),
      0u)
      << result.out;

  // With an owned account back in place, the same month now gets as far as its own check.
  RouteAccounts("PAYG");
  ZtResult range = Zt({"billing", "orgs-usage-summary", "-d", "2017-13"});
  EXPECT_EQ(range.exit_code, 1);
  EXPECT_EQ(range.out, "FAILED\nparsing time \"2017-13\": month out of range\n\n");
  // Covers both runs, since the requests were not cleared in between.
  EXPECT_TRUE(MeteringRequests().empty());
}

}  // namespace
}  // namespace zt::commands::billing
