/*
 * Runs the built zt with billing account-usage and compares what it prints with stored reports.
 * Each test routes a metering reply for account acc-1, and most also route the console's template
 * list, then check the exit code, the output and which services were asked. The replies must be
 * routed before zt runs, and a later route for the same path takes the place of the earlier one.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "commands/billing/billing_fixture.h"

namespace zt::commands::billing {
namespace {

using testing::BillingFixture;
using testing::BillingTest;
using testing::FakeResponse;
using testing::ZtResult;

// The inherited SetUp already logs in and routes a PAYG account, so a test that needs another
// account type has to route the accounts again.
class AccountUsageTest : public BillingTest {};

TEST_F(AccountUsageTest, AnOrdinaryAccountShowsBothSides) {
  RouteUsage("/v2/metering/accounts/acc-1/usage/2017-03",
             {200, BillingFixture("account_usage.json")});
  platform_.RouteForHost(Host("console"), "GET", "/rest/templates",
                         FakeResponse{200, BillingFixture("templates.json")});
  // The two trailing words must change neither the exit code nor the report.
  ZtResult result = Zt({"billing", "account-usage", "-d", "2017-03", "ignored", "words"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, BillingFixture("account_usage.out"));
}

TEST_F(AccountUsageTest, ATrialAccountWithAllFiguresZeroShowsTheFreeParts) {
  // Replaces the PAYG listing of SetUp, so acc-1 is now a trial account.
  RouteAccounts("TRIAL");
  RouteUsage("/v2/metering/accounts/acc-1/usage/2017-03",
             {200, R"({"id":"acc-1","currency_code":"USD","billable_usage":{"runtimes":[]},)"
                   R"("non_billable_usage":{},"summary":{}})"});
  // The template list would fail if it were asked for. The command still has to succeed, and the
  // last check confirms that no such request was made.
  platform_.RouteForHost(Host("console"), "GET", "/rest/templates", FakeResponse{500, "down"});
  ZtResult result = Zt({"billing", "account-usage", "-d", "2017-03"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, BillingFixture("account_usage_trial.out"));
  EXPECT_TRUE(platform_.RequestsTo("GET", "/rest/templates").empty());
}

TEST_F(AccountUsageTest, JSONIsTheRecordAsReadAndNothingElse) {
  RouteUsage("/v2/metering/accounts/acc-1/usage/2017-03",
             {200, BillingFixture("account_usage.json")});
  // Runtime names from the templates are not needed for the raw record, so a console that is down
  // must not fail the JSON.
  platform_.RouteForHost(Host("console"), "GET", "/rest/templates", FakeResponse{500, "down"});
  ZtResult result = Zt({"billing", "account-usage", "-d", "2017-03", "--json"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, BillingFixture("account_usage_json.out"));
  EXPECT_TRUE(platform_.RequestsTo("GET", "/rest/templates").empty());
}

TEST_F(AccountUsageTest, TheCurrentMonthHeadsChargesCurrentCharge) {
  // The month is chosen by zt from its own clock, so the path ends in a wildcard. The reply has no
  // currency code, which is why the cost below reads '1.00 ' with nothing after the space.
  RouteUsage("/v2/metering/accounts/acc-1/usage/*",
             {200, R"({"summary":{"billable_usage":{"runtime_cost":1}}})"});
  ZtResult result = Zt({"billing", "account-usage"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Item         Current Charge   \nRuntime      1.00 "),
            std::string::npos)
      << result.out;
  // Three spaces before 'Charge' occur only when it stands alone in its column. In 'Current
  // Charge' a single space precedes it, so the right header does not match.
  EXPECT_EQ(result.out.find("   Charge   \n"), std::string::npos) << result.out;
  std::time_t now = std::time(nullptr);
  // Seven characters of 'YYYY-MM' and the terminating null.
  char month[8];
  std::strftime(month, sizeof month, "%Y-%m", std::localtime(&now));
  // The path up to 'usage/' is 34 characters, so the prefix of 38 compared below adds just the
  // four digits of the year.
  ASSERT_EQ(MeteringRequests().size(), 1u);
  // Asked at a month's turn the two clocks may differ by one month; either is the present.
  EXPECT_EQ(MeteringRequests()[0].path.substr(0, 38),
            "/v2/metering/accounts/acc-1/usage/" + std::string(month).substr(0, 4))
      << MeteringRequests()[0].path;
}

// Each case fails at a different stage: the month check before any metering request, the metering
// reply, or the template list after a good metering reply.
TEST_F(AccountUsageTest, FailuresPrintNoReport) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    FakeResponse usage;
    FakeResponse templates;
    // The whole expected output, or null where the wording is left open and just the FAILED line
    // and the missing OK are checked.
    const char* out;
    bool asked;  // whether the metering service was asked
  };
  // The '100%' in the service's message has to come out unchanged, so it must not be taken as a
  // format directive. The message is followed by two full stops in the expected text.
  const Case cases[] = {
      {"BadShape",
       {"-d", "2017-3"},
       {200, "{}"},
       {200, "[]"},
       "FAILED\nInvalid date format: should be 'YYYY-MM'.\n\n",
       false},
      {"Slashes",
       {"-d", "2017/03"},
       {200, "{}"},
       {200, "[]"},
       "FAILED\nInvalid date format: should be 'YYYY-MM'.\n\n",
       false},
      {"Blank",
       {"-d", " 2017-03"},
       {200, "{}"},
       {200, "[]"},
       "FAILED\nInvalid date format: should be 'YYYY-MM'.\n\n",
       false},
      {"ShortYear",
       {"-d", "17-03"},
       {200, "{}"},
       {200, "[]"},
       "FAILED\nInvalid date format: should be 'YYYY-MM'.\n\n",
       false},
      {"Future",
       {"-d", "9999-01"},
       {200, "{}"},
       {200, "[]"},
       "FAILED\nInvalid date: should not later than current month.\n\n",
       false},
      {"ServiceMessage",
       {"-d", "2017-03"},
       {400, R"({"message":"no 100% data"})"},
       {200, "[]"},
       "Retrieving usage information...\nFAILED\nUnable to retrieve account usage. Error: "
       "Error response from server. Status code: 400; description: no 100% data..\n\n",
       true},
      {"NotJSON", {"-d", "2017-03"}, {200, "<html>"}, {200, "[]"}, nullptr, true},
      {"Templates",
       {"-d", "2017-03"},
       {200, BillingFixture("account_usage.json")},
       {503, R"({"message":"later"})"},
       nullptr,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests add up across cases, so without this the asked check would see the metering
    // requests of an earlier case.
    platform_.ClearRequests();
    RouteUsage("/v2/metering/accounts/acc-1/usage/2017-03", c.usage);
    platform_.RouteForHost(Host("console"), "GET", "/rest/templates", c.templates);
    std::vector<std::string> args{"billing", "account-usage"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ZtResult result = Zt(args);
    EXPECT_EQ(result.exit_code, 1);
    if (c.out != nullptr) {
      EXPECT_EQ(result.out, c.out);
    }
    EXPECT_EQ(result.out.find("OK\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("FAILED\n"), std::string::npos) << result.out;
    EXPECT_EQ(MeteringRequests().empty(), !c.asked);
  }
}

TEST_F(AccountUsageTest, AnInfiniteCostFailsTheJSONWithNothingPrinted) {
  // 1e999 is valid JSON text but lies beyond the largest double, about 1.8e308.
  RouteUsage("/v2/metering/accounts/acc-1/usage/2017-03",
             {200, R"({"summary":{"billable_usage":{"runtime_cost":1e999}}})"});
  ZtResult result = Zt({"billing", "account-usage", "-d", "2017-03", "--json"});
  EXPECT_EQ(result.exit_code, 1);
  // Searching backwards from position 0 matches only at the very start, so neither a progress line
  // nor part of the JSON may come before FAILED.
  EXPECT_EQ(result.out.rfind("FAILED\n", 0), 0u) << result.out;
}

}  // namespace
}  // namespace zt::commands::billing
