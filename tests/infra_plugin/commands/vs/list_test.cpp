// "zt sk vs list" against the fake infrastructure API: the filter and mask it sends, the
// getter it picks, its table, and the checks that stop it before any request.
#include <gtest/gtest.h>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

// The path as the platform logs it, with the "/rest/v3.1/" prefix that the paths given to Guests
// leave out.
constexpr const char* kAll = "/rest/v3.1/Skarneth_Account/getVirtualGuests.json";

class VsListTest : public InfraEndToEnd {
 protected:
  // Answers a GET of the path with status 200 and the body; the path starts after "/rest/v3.1/".
  void Guests(const std::string& path, const std::string& body) {
    api_.Rest("GET", path, {200, body});
  }
};

// Filter and mask are compared as whole strings, so a change of member order or spacing fails here
// even if the JSON means the same.
TEST_F(VsListTest, SendsTheGoldenFilterAndTheListingMask) {
  Guests("Skarneth_Account/getVirtualGuests.json", "[]");
  auto result = zt_.Run({"sk", "vs", "list", "-c", "2", "--tag", "a", "--tag", "b"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  auto sent = platform_.RequestsTo("GET", kAll);
  ASSERT_EQ(sent.size(), 1u);
  // Repeated --tag flags join one "in" operation: a and b end up in the single inner list
  // [["a","b"]], not in two filters. The CPU count is sent as a number.
  EXPECT_EQ(sent[0].Query("objectFilter"),
            R"({"virtualGuests":{"maxCpu":{"operation":2},"tagReferences":{"tag":{"name":)"
            R"({"operation":"in","options":[{"name":"data","value":[["a","b"]]}]}}}}})");
  EXPECT_EQ(sent[0].Query("objectMask"),
            "mask[id, globalIdentifier, hostname, hourlyBillingFlag, domain, "
            "fullyQualifiedDomainName, status.name, powerState.name, activeTransaction, "
            "datacenter.name, account.id, maxCpu, maxMemory, primaryIpAddress, "
            "primaryBackendIpAddress, privateNetworkOnlyFlag, dedicatedAccountHostOnlyFlag, "
            "createDate, modifyDate, billingItem[orderItem[id,order.userRecord[username]], "
            "recurringFee], notes, tagReferences.tag.name]");
  // No server: the header line alone.
  EXPECT_EQ(result.out,
            "id   hostname   domain   cpu   memory   public_ip   private_ip   datacenter   "
            "action   \n");
}

// The expected filters have their keys in alphabetical order at each level, whatever the order of
// the flags: -H comes first on the command line below, yet datacenter leads its filter.
TEST_F(VsListTest, EachCriterionAddsItsFilterAndTheBillingFlagsPickTheGetter) {
  // All three getters are answered, so a command that picks the wrong one still exits 0 and is
  // caught by the count of requests to the expected path.
  Guests("Skarneth_Account/getVirtualGuests.json", "[]");
  Guests("Skarneth_Account/getHourlyVirtualGuests.json", "[]");
  Guests("Skarneth_Account/getMonthlyVirtualGuests.json", "[]");
  // The flags after "vs list", the getter they must choose and the exact filter sent. A zero for
  // --cpu or --memory counts as not given and leaves "{}", but -1 is passed on. --hourly and
  // --monthly change the getter alone and add nothing to the filter.
  struct Case {
    std::vector<std::string> flags;
    std::string getter;
    std::string filter;
  } cases[] = {
      {{}, "getVirtualGuests", "{}"},
      {{"--cpu", "0", "--memory", "0"}, "getVirtualGuests", "{}"},
      {{"--cpu", "-1"}, "getVirtualGuests", R"({"virtualGuests":{"maxCpu":{"operation":-1}}})"},
      {{"--hourly", "-D", "example.com"},
       "getHourlyVirtualGuests",
       R"({"virtualGuests":{"domain":{"operation":"example.com"}}})"},
      {{"--monthly", "--owner", "ops", "-o", "7"},
       "getMonthlyVirtualGuests",
       R"({"virtualGuests":{"billingItem":{"orderItem":{"order":{"id":{"operation":7},)"
       R"("userRecord":{"username":{"operation":"ops"}}}}}}})"},
      {{"-H", "web", "-d", "dal10", "-P", "1.2.3.4", "-p", "10.0.0.1", "-m", "1024", "-n", "100",
        "-g", "web"},
       "getVirtualGuests",
       R"({"virtualGuests":{"datacenter":{"name":{"operation":"dal10"}},"hostname":)"
       R"({"operation":"web"},"maxMemory":{"operation":1024},"networkComponents":{"maxSpeed":)"
       R"({"operation":100}},"primaryBackendIpAddress":{"operation":"10.0.0.1"},)"
       R"("primaryIpAddress":{"operation":"1.2.3.4"},"tagReferences":{"tag":{"name":)"
       R"({"operation":"in","options":[{"name":"data","value":[["web"]]}]}}}}})"},
      // A value is never split at commas.
      {{"--tag", "a,b"},
       "getVirtualGuests",
       R"({"virtualGuests":{"tagReferences":{"tag":{"name":{"operation":"in","options":)"
       R"([{"name":"data","value":[["a,b"]]}]}}}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.getter + " " + c.filter);
    // Several cases use getVirtualGuests; without this the second of them would find two logged
    // requests and fail the check for exactly one.
    platform_.ClearRequests();
    std::vector<std::string> args = {"sk", "vs", "list"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(args);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    auto sent = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Account/" + c.getter + ".json");
    // Also guards sent[0] below, which would be out of range if another getter had been called.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Query("objectFilter"), c.filter);
  }
}

// The records arrive as 2, 1, 3 and are printed as 1, 2, 3, which is also the hostname order db,
// web, zz.
TEST_F(VsListTest, PrintsTheRowsSortedWithDashesForAbsentValues) {
  // Record 2 is complete, record 1 has empty datacenter and powerState objects, and record 3 lacks
  // them altogether. That separates a missing name, shown as "-", from a missing parent, shown as
  // an empty cell.
  Guests("Skarneth_Account/getVirtualGuests.json", R"([
    {"id":2,"hostname":"web","domain":"example.com","maxCpu":2,"maxMemory":2048,
     "primaryIpAddress":"10.0.0.9","primaryBackendIpAddress":"10.1.0.9",
     "datacenter":{"name":"dal10"},"activeTransaction":{"transactionStatus":{"name":"RUNNING"}},
     "globalIdentifier":"g-2","powerState":{"name":"Running"},
     "billingItem":{"orderItem":{"order":{"userRecord":{"username":"ops"}}}},
     "tagReferences":[{"tag":{"name":"a"}},{"tag":{"name":"b"}}]},
    {"id":1,"hostname":"db","primaryIpAddress":"10.0.0.10","datacenter":{},
     "powerState":{},"billingItem":{"orderItem":{}}},
    {"id":3,"hostname":"zz"}
  ])");
  // The asked columns follow the nine default ones in the order given. The second "tags" adds
  // nothing, so four new columns appear and not five.
  auto result = zt_.Run({"sk", "vs", "list", "--columns", "tags", "--columns", "guid", "--columns",
                         "power_state", "--columns", "created_by", "--columns", "tags"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Column widths come from the widest cell: "RUNNING" is longer than "action", so that column is
  // one character wider than in the empty table. Absent tags, action and creator stay blank, while
  // an absent guid shows a dash.
  EXPECT_EQ(result.out,
            "id   hostname   domain        cpu   memory   public_ip   private_ip   datacenter   "
            "action    tags   guid   power_state   created_by   \n"
            "1    db         -             -     -        10.0.0.10   -            -            "
            "                 -      -                \n"
            "2    web        example.com   2     2048     10.0.0.9    10.1.0.9     dal10        "
            "RUNNING   a,b    g-2    Running       ops   \n"
            // No datacenter record: an empty cell, where a record without a name shows "-".
            "3    zz         -             -     -        -           -                         "
            "                 -                       \n");
  // Addresses sort as texts: 10.0.0.10 before 10.0.0.9.
  auto by_ip = zt_.Run({"sk", "vs", "list", "--sortby", "public_ip"});
  ASSERT_EQ(by_ip.exit_code, 0) << by_ip.err;
  EXPECT_LT(by_ip.out.find("10.0.0.10"), by_ip.out.find("10.0.0.9 "));
  auto by_id = zt_.Run({"sk", "vs", "list", "--sortby", "id"});
  // The leading newline ties the match to the start of a row, so a digit inside an address or a
  // size can't be taken for the id.
  EXPECT_LT(by_id.out.find("\n1 "), by_id.out.find("\n2 "));
}

// Bad usage exits with 1, prints nothing on standard output and sends no request.
TEST_F(VsListTest, RefusesBadColumnsAndBothBillingsBeforeAnyRequest) {
  // Where a case has more than one mistake, the message shows which check wins. The bad --sortby
  // is named before the bad column, and of two bad columns the first, nope, is named. guid is a
  // valid column but not a sort key, and "id,guid" is taken as one unknown name because the value
  // isn't split.
  struct Case {
    std::vector<std::string> flags;
    std::string message;
  } cases[] = {
      {{"--sortby", "guid", "--columns", "nope"},
       "Incorrect Usage: --sortby guid is not supported.\n"},
      {{"--columns", "id,guid"}, "Incorrect Usage: --columns id,guid is not supported.\n"},
      {{"--columns", "guid", "--columns", "nope", "--columns", "bad"},
       "Incorrect Usage: --columns nope is not supported.\n"},
      {{"--hourly", "--monthly", "--columns", "tags"},
       "Incorrect Usage: [--hourly] is not allowed with [--monthly].\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"sk", "vs", "list"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    // The message is searched for and not compared whole, so other text may stand around it on
    // standard error.
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // Checked once after the loop: the log is never cleared here, so a request from any of the cases
  // would still be in it.
  EXPECT_TRUE(platform_.Requests().empty());
}

// A refusal by the API exits with 2, which keeps it apart from the 1 of a usage mistake.
TEST_F(VsListTest, AFailedListingExitsTwoWithTheApiError) {
  api_.Rest("GET", "Skarneth_Account/getVirtualGuests.json",
            {500, R"({"error":"Access denied","code":"Skarneth_Exception_Public"})"});
  auto result = zt_.Run({"sk", "vs", "list"});
  EXPECT_EQ(result.exit_code, 2);
  // The command's own sentence comes with the API's reason, so both are looked for; the user needs
  // the second to know why.
  EXPECT_NE(result.err.find("Failed to list virtual server instances on your account.\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("Access denied"), std::string::npos);
}

}  // namespace
}  // namespace zt::testing
