// "zt sk hardware list" against the fake infrastructure API: the filter and mask it sends,
// its columns and sort orders, and the checks before and after the call.
#include <gtest/gtest.h>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

// Runs the list command against one canned reply of three servers and checks both ends of it: the
// query string that reaches the API and the table or error that comes out. The fixture registers
// the reply before each test, and a test that needs another one registers it again for the same
// path. Requests are read back from platform_ by full path, while replies are registered without
// the "/rest/v3.1/" prefix. Tests that count requests in a loop clear them first, since they pile
// up otherwise.
constexpr const char* kHardware = "/rest/v3.1/Skarneth_Account/getHardware.json";

// Three servers in no order; db2 lacks every optional record.
constexpr const char* kServers = R"([
  {"id":30,"hostname":"web1","domain":"example.com","primaryIpAddress":"169.1.1.3",
   "primaryBackendIpAddress":"10.0.0.3","datacenter":{"name":"dal10"},
   "hardwareStatus":{"status":"ACTIVE"},"globalIdentifier":"g-30","processorPhysicalCoreAmount":8,
   "memoryCapacity":64,"networkManagementIpAddress":"10.1.0.3","provisionDate":"2024-03-01T10:00:00Z",
   "operatingSystem":{"softwareLicense":{"softwareDescription":{"name":"Orvane"}}},
   "billingItem":{"orderItem":{"order":{"userRecord":{"username":"ops"}}}},
   "tagReferences":[{"tag":{"name":"web"}},{"tag":{"name":"prod db"}}]},
  {"id":10,"hostname":"app1","domain":"example.org","datacenter":{},"processorPhysicalCoreAmount":16},
  {"id":20,"hostname":"db2"}
])";

// Each test gets a fresh object from the test framework, so a reply replaced in one test does not
// reach the next.
class HardwareListTest : public InfraEndToEnd {
 protected:
  HardwareListTest() { api_.Rest("GET", "Skarneth_Account/getHardware.json", {200, kServers}); }
  // Takes the flags by value, so putting the command words in front leaves the caller's table as
  // it was.
  ZtResult List(std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"sk", "hardware", "list"});
    return zt_.Run(flags);
  }
};

// Replaces the three servers with an empty list, so the output check at the end sees the header
// alone.
TEST_F(HardwareListTest, SendsTheGoldenFilterAndTheListingMask) {
  api_.Rest("GET", "Skarneth_Account/getHardware.json", {200, "[]"});
  auto result = List({"-H", "web1", "-o", "77"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  auto sent = platform_.RequestsTo("GET", kHardware);
  ASSERT_EQ(sent.size(), 1u);
  // Compared as text, so key order counts: billingItem comes before hostname although -H was given
  // first. The order number is sent as a number, the hostname as a string.
  EXPECT_EQ(sent[0].Query("objectFilter"),
            R"({"hardware":{"billingItem":{"orderItem":{"order":{"id":{"operation":77}}}},)"
            R"("hostname":{"operation":"web1"}}})");
  // No --columns was given, yet the mask also asks for fields of columns that are not shown by
  // default, such as memoryCapacity and tagReferences.
  EXPECT_EQ(sent[0].Query("objectMask"),
            "mask[id,hostname,domain,hardwareStatusId,globalIdentifier,fullyQualifiedDomainName,"
            "hardwareStatus,processorPhysicalCoreAmount,provisionDate,memoryCapacity,"
            "primaryBackendIpAddress,primaryIpAddress,networkManagementIpAddress,datacenter,"
            "operatingSystem[softwareLicense[softwareDescription[manufacturer,name,version,"
            "referenceCode]]],billingItem[id,nextInvoiceTotalRecurringAmount,"
            "children[nextInvoiceTotalRecurringAmount],orderItem.order.userRecord[username]],"
            "tagReferences[id,tag[name,id]]]");
  // No server: the header line alone.
  EXPECT_EQ(result.out,
            "id   hostname   domain   public_ip   private_ip   datacenter   status   \n");
}

// Zero means "not set" for the number flags, and --cpu -2 adds nothing either, but --order -5 is
// sent as it is. Repeated -g values are gathered into one "in" list, and all the other criteria
// are joined in a single object under "hardware".
TEST_F(HardwareListTest, EachCriterionAddsItsFilter) {
  struct Case {
    std::vector<std::string> flags;
    std::string filter;
  } cases[] = {
      {{}, "{}"},
      {{"--cpu", "0", "--memory", "0", "--network", "0", "--order", "0", "--cpu", "-2"}, "{}"},
      {{"--order", "-5"},
       R"({"hardware":{"billingItem":{"orderItem":{"order":{"id":{"operation":-5}}}}}})"},
      {{"-g", "a", "-g", "b"},
       R"({"hardware":{"tagReferences":{"tag":{"name":{"operation":"in","options":)"
       R"([{"name":"data","value":[["a","b"]]}]}}}}})"},
      {{"-c", "8", "-m", "64", "-D", "example.com", "-d", "dal10", "-n", "1000", "-p", "169.1.1.3",
        "-v", "10.0.0.3", "--owner", "ops"},
       R"({"hardware":{"billingItem":{"orderItem":{"order":{"userRecord":{"username":)"
       R"({"operation":"ops"}}}}},"datacenter":{"name":{"operation":"dal10"}},"domain":)"
       R"({"operation":"example.com"},"memoryCapacity":{"operation":64},"networkComponents":)"
       R"({"maxSpeed":{"operation":1000}},"primaryBackendIpAddress":{"operation":"10.0.0.3"},)"
       R"("primaryIpAddress":{"operation":"169.1.1.3"},"processorPhysicalCoreAmount":{"operation":8}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    // Leaves just this row's request to be counted and read below.
    platform_.ClearRequests();
    ASSERT_EQ(List(c.flags).exit_code, 0);
    auto sent = platform_.RequestsTo("GET", kHardware);
    ASSERT_EQ(sent.size(), 1u);
    // With no criterion the parameter is still sent, as an empty object "{}".
    EXPECT_EQ(sent[0].Query("objectFilter"), c.filter);
  }
}

// The chosen columns follow the defaults in the order asked for, and id, already a default, is not
// shown twice.
TEST_F(HardwareListTest, PrintsTheDefaultsThenTheChosenColumnsSortedByHostname) {
  auto result = List({"--columns", "tags", "--columns", "id", "--columns", "os", "--columns",
                      "created_by", "--columns", "cpu"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Missing values do not all look alike. The empty datacenter object of app1 gives "-", while
  // db2, which has no datacenter at all, gets a blank cell. Missing tags and created_by are blank
  // too, but a missing os, cpu or status is "-". The tag "prod db" comes out as "prod,db", its
  // space turned into a comma.
  EXPECT_EQ(result.out,
            "id   hostname   domain        public_ip   private_ip   datacenter   status   tags     "
            "     os       created_by   cpu   \n"
            "10   app1       example.org   -           -            -            -                 "
            "     -                     16   \n"
            "20   db2        -             -           -                         -                 "
            "     -                     -   \n"
            "30   web1       example.com   169.1.1.3   10.0.0.3     dal10        ACTIVE   "
            "web,prod,db   Orvane   ops          8   \n");
}

// The cpu row shows that the order is by number: 8 cores (30) come before 16 (10), where a
// comparison as text would put "16" first. With guid and created only server 30 has a value, so
// the two without one lead.
TEST_F(HardwareListTest, SortsByTheChosenColumn) {
  struct Case {
    std::string column;
    std::vector<std::string> ids;  // first cell of each row
  } cases[] = {
      {"id", {"10", "20", "30"}},         {"hostname", {"10", "20", "30"}},
      {"cpu", {"20", "30", "10"}},  // a server without the key comes first
      {"datacenter", {"10", "20", "30"}}, {"guid", {"10", "20", "30"}},
      {"created", {"10", "20", "30"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    // The sort column need not be displayed: cpu, guid and created are not among the default
    // columns, which is why rows are recognised by their id.
    auto result = List({"--sortby", c.column});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::vector<std::string> ids;
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) ids.push_back(line.substr(0, line.find(' ')));
    // Comparing the full list also catches a row that was lost or printed twice.
    EXPECT_EQ(ids, c.ids);
  }
}

// "guid,cpu" is refused as one unknown name: a value is not split at commas, so several columns
// need the flag repeated.
TEST_F(HardwareListTest, RefusesUnknownColumnsBeforeAndTagsSortAfterTheCall) {
  struct Case {
    std::vector<std::string> flags;
    std::string error;
    // Requests expected before the refusal. "tags" passes the first check as a known column and is
    // turned down only once the servers have been fetched, hence 1.
    std::size_t calls;
  } cases[] = {
      {{"--sortby", "name"}, "Incorrect Usage: --sortby name is not supported.", 0},
      {{"--columns", "guid,cpu"}, "Incorrect Usage: --columns guid,cpu is not supported.", 0},
      {{"--sortby", "tags"}, "Incorrect Usage: --sortby 'tags' is not supported.", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    platform_.ClearRequests();
    auto result = List(c.flags);
    EXPECT_EQ(result.exit_code, 1);
    // Holds for the tags row too: the servers have arrived by then, but no part of the table may
    // be printed.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_EQ(platform_.RequestsTo("GET", kHardware).size(), c.calls);
  }
  // From here the same path answers with an error. A failed call ends with 2, a usage error with
  // 1.
  api_.Rest("GET", "Skarneth_Account/getHardware.json",
            {500, R"({"error":"Internal Error","code":"Skarneth_Exception"})"});
  auto failed = List({});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_NE(failed.err.find("Failed to get hardware servers on your account.\n"), std::string::npos)
      << failed.err;
}

}  // namespace
}  // namespace zt::testing
