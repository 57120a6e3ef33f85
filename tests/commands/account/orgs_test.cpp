// account orgs end to end: the org listing of the proxy joined with the accounts of account
// management, for each way of choosing the accounts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "commands/account/account_fixture.h"
#include "platform/files.h"

namespace zt::commands::account {
namespace {

using api::testing::OrgResource;
using api::testing::RouteCFListing;
using api::testing::RouteRegions;
using api::testing::V2AccountResource;
using testing::FakeResponse;
using testing::ZtResult;

// Runs the orgs command through Zt against a fake platform whose proxy lists four orgs in two
// regions and whose account management lists two accounts. The constructor sets the routes, so
// every test starts from the same data. A test may then change the config or replace a route
// before it calls Zt. Afterwards it compares the exit code, the printed text and the requests the
// platform recorded. The accounts' org lists are the only link between an org and an owner, so
// they decide the account cells.
class OrgsTest : public testing::AccountCommandTest {
 protected:
  OrgsTest() {
    // The closing 2 is the page size: "other" comes on a second page and would be lost if only the
    // first were read.
    RouteCFListing(
        platform_, Host("kvrp"), "/v2/organizations",
        {OrgResource("org-guid-1", "dev", "us-south"),
         OrgResource("org-guid-2", "test", "us-south"),
         OrgResource("org-guid-3", "other", "us-south"), OrgResource("org-guid-4", "far", "eu-gb")},
        2);
    // Names given with -r are looked up in this list, so EU-GB finds eu-gb and mars finds nothing.
    RouteRegions(platform_, Host("kvrp"), {"us-south", "eu-gb"});
    // account-2 names org-guid-1 after account-1, so it is account-2's in the joined rows.
    RouteCFListing(
        platform_, Host("accountmanagement"), "/coe/v2/accounts",
        {V2AccountResource("account-1", "Main", "user@example.com", {{"org-guid-1", "us-south"}}),
         V2AccountResource("account-2", "Other", "boss@example.com",
                           {{"org-guid-2", "us-south"}, {"org-guid-1", "eu-gb"}})});
  }

  // Drops only the "Account" key, so the login and the region stay and the command still runs.
  // Call it before Zt, which must find the changed config.
  void ForgetAccount() {
    const std::string path = runner_.config_dir() + "/config.json";
    auto config = nlohmann::json::parse(platform::ReadWholeFile(path).value());
    config.erase("Account");
    Write(path, config.dump());
  }
};

// The progress line when no -r is given: the region is then the targeted one. Tests that pass -r
// with a known region spell out their own line.
const std::string kRegionLine = "Getting orgs in region 'us-south' as user@example.com...\n";

TEST_F(OrgsTest, EachWayOfChoosingAccountsDecidesTheRowsAndTheirAccounts) {
  struct Case {
    std::vector<std::string> words;
    std::string retrieving;
    std::string table;
  };
  // The join goes by org guid and the last account naming an org wins: account-2 lists org-guid-1
  // under eu-gb, yet still takes dev in us-south. "other" belongs to no account and stays with
  // empty cells; "far" is missing because it lies in eu-gb.
  const std::string both =
      "Name    Region     Account owner      Account ID   Status   \n"
      "dev     us-south   boss@example.com   account-2    active   \n"
      "test    us-south   boss@example.com   account-2    active   \n"
      "other   us-south                                   active   \n";
  const std::string first =
      "Name   Region     Account owner      Account ID   Status   \n"
      "dev    us-south   user@example.com   account-1    active   \n";
  // Column widths follow the widest cell plus three blanks, trailing ones included: "other" makes
  // the Name column 8 wide, while "test" leaves it at 7.
  const Case cases[] = {
      {{"orgs", "-c", "all"}, "Retrieving all accounts of user@example.com...\n", both},
      {{"orgs", "-u", "all"}, "Retrieving all accounts of user@example.com...\n", both},
      {{"orgs", "-c", "account-1"}, "Retrieving account account-1...\n", first},
      {{"orgs", "-u", "boss@example.com"},
       "Retrieving all accounts owned by boss@example.com...\n",
       "Name   Region     Account owner      Account ID   Status   \n"
       "dev    us-south   boss@example.com   account-2    active   \n"
       "test   us-south   boss@example.com   account-2    active   \n"},
      {{"orgs"}, "Retrieving current account...\n", first},
  };
  for (const Case& c : cases) {
    // The plain {"orgs"} case has no words[1] or words[2], so the size is checked before they are
    // read.
    SCOPED_TRACE(c.words.size() > 1 ? c.words[1] + " " + c.words[2] : "current");
    ZtResult result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(result.out, kRegionLine + c.retrieving + "OK\n\n" + c.table + "\n");
  }
}

TEST_F(OrgsTest, CurrentAccountTableIsExact) {
  ZtResult result = Zt({"orgs"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, kRegionLine +
                            "Retrieving current account...\n"
                            "OK\n"
                            "\n"
                            "Name   Region     Account owner      Account ID   Status   \n"
                            "dev    us-south   user@example.com   account-1    active   \n"
                            "\n");
  // Both pages of the region's orgs were asked for.
  auto listed = Requests("GET", "/v2/organizations");
  // Stops the test on a wrong count, because listed[0] is read next. Two orgs a page make exactly
  // two requests.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].query, "region=us-south");
}

// No "Retrieving" line is printed, since there is no account to fetch, and all four orgs of both
// regions are kept. The empty account columns shrink to their headings plus three blanks.
TEST_F(OrgsTest, WithoutATargetedAccountEveryOrgStaysWithEmptyAccountCells) {
  ForgetAccount();
  ZtResult result = Zt({"orgs", "--guid", "-r", "all"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out,
            "Getting orgs in all regions as user@example.com...\n"
            "OK\n"
            "\n"
            "GUID         Name    Region     Account owner   Account ID   Status   \n"
            "org-guid-1   dev     us-south                                active   \n"
            "org-guid-2   test    us-south                                active   \n"
            "org-guid-3   other   us-south                                active   \n"
            "org-guid-4   far     eu-gb                                   active   \n"
            "\n");
  // "all" is sent as the region itself instead of a region name from the list.
  EXPECT_EQ(Requests("GET", "/v2/organizations")[0].query, "region=all");
  EXPECT_TRUE(Requests("GET", "/coe/v2/accounts").empty());
}

// The typed EU-GB turns into eu-gb in both the progress line and the query. The only org of
// account-1 is in us-south, so no row is left; that is a success with a message, without "OK" or a
// table.
TEST_F(OrgsTest, ANamedRegionIsLookedUpAndItsOwnSpellingSent) {
  ZtResult result = Zt({"orgs", "-r", "EU-GB", "-c", "account-1"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out,
            "Getting orgs in region 'eu-gb' as user@example.com...\n"
            "Retrieving account account-1...\n"
            "No organizations were found.\n");
  EXPECT_EQ(Requests("GET", "/v2/organizations")[0].query, "region=eu-gb");
}

TEST_F(OrgsTest, RefusalsAndFailures) {
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string out;
  };
  // A wrong argument count exits with 2, every other refusal with 1. Only the unknown account is
  // found out after the progress lines, so only its text starts with kRegionLine.
  const Case cases[] = {
      {{"orgs", "extra"}, 2, "FAILED\nIncorrect Usage."},
      {{"orgs", "-c", "all", "-u", "all"},
       1,
       "FAILED\nIncorrect usage. Cannot specify both account ID(-c) and account owner(-u).\n"},
      {{"orgs", "-r", "mars"}, 1, "FAILED\nRegion 'mars' was not found."},
      {{"orgs", "-c", "account-9"},
       1,
       kRegionLine + "Retrieving account account-9...\nFAILED\n"
                     "Account account-9 was not found.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    platform_.ClearRequests();
    ZtResult result = Zt(c.words);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    // Compares just the beginning, as long as the expected text, so whatever is printed after it
    // is left open.
    EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << result.out;
  }

  // Takes the place of the constructor's listing for the rest of the test, so it has to come after
  // the cases above.
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/organizations",
                         FakeResponse{500, "<html>down</html>"});
  ZtResult failed = Zt({"orgs"});
  EXPECT_EQ(failed.exit_code, 1);
  // rfind from position 0 can match only at the start, so this is a "starts with" check.
  EXPECT_EQ(failed.out.rfind(kRegionLine + "FAILED\n", 0), 0u) << failed.out;
  // "Name" is the first heading of the table, so its absence shows that no table was printed after
  // the failure.
  EXPECT_EQ(failed.out.find("Name"), std::string::npos) << failed.out;
}

}  // namespace
}  // namespace zt::commands::account
