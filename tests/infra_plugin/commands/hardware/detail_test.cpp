// "zt sk hardware detail" through the built zt: the rows and their conditions, the nested
// tables, the price rate, and the failures of detail and credentials.
#include <gtest/gtest.h>

#include "infra_plugin/commands/hardware/detail_fixture.h"

namespace zt::testing {
namespace {

// Prints one server's details from canned replies and compares the table to the blank, because
// column widths follow the longest label and nested tables add padding of their own. This reply
// fills nearly every row; the later tests start from sparse ones to show which rows vanish and
// which print "-" instead. The last test drives detail and credentials through their failures,
// passing each reply with its HTTP status to the fixture.
constexpr const char* kFull = R"({
  "id":123,"globalIdentifier":"g-123","hostname":"web1","domain":"example.com",
  "fullyQualifiedDomainName":"web1.example.com","hardwareStatus":{"status":"ACTIVE"},
  "datacenter":{"name":"dal10"},"processorPhysicalCoreAmount":8,
  "primaryIpAddress":"169.1.1.3","primaryBackendIpAddress":"10.0.0.3",
  "networkManagementIpAddress":"10.1.0.3","provisionDate":"2024-03-01T10:00:00Z",
  "operatingSystem":{"softwareLicense":{"softwareDescription":{"name":"Orvane","version":"20.04"}},
                     "passwords":[]},
  "billingItem":{"nextInvoiceTotalRecurringAmount":100.5,
                 "children":[{"nextInvoiceTotalRecurringAmount":20.25},{}],
                 "orderItem":{"order":{"userRecord":{"username":"ops"}}}},
  "notes":"", "tagReferences":[{"tag":{"name":"web"}}],
  "networkVlans":[{"id":7,"vlanNumber":1101,"networkSpace":"PUBLIC"}],
  "remoteManagementAccounts":[{"username":"root","password":"ipmi-secret"}]})";

// The price rate is the billing item's own fee plus those of its children: 100.5 + 20.25 = 120.75,
// and the child without a fee adds nothing. The reply has no memoryCapacity, yet the row stays and
// its unit is still appended, giving "-G". The empty notes leave out the Note row, while the empty
// password list still prints the Users row with the header of its table.
TEST_F(HardwareDetailTest, PrintsTheRowsWhoseRecordsArePresent) {
  Server(kFull);
  auto result = zt_.Run({"sk", "hardware", "detail", "123", "--price", "--passwords"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // A nested table is one cell: each of its lines ends with the cell's three blanks too.
  EXPECT_EQ(result.out,
            "Name           Value   \n"
            "ID             123   \n"
            "GUID           g-123   \n"
            "Hostname       web1   \n"
            "Domain         example.com   \n"
            "FQDN           web1.example.com   \n"
            "Status         ACTIVE   \n"
            "Datacenter     dal10   \n"
            "CPU cores      8   \n"
            "Memory         -G   \n"
            "Public IP      169.1.1.3   \n"
            "Private IP     10.0.0.3   \n"
            "IPMI IP        10.1.0.3   \n"
            "OS             Orvane   \n"
            "OS version     20.04   \n"
            "Created        2024-03-01T10:00:00Z   \n"
            "Owner          ops   \n"
            "Tag            web   \n"
            "Vlans          Type     Number   ID      \n"
            "               PUBLIC   1101     7      \n"
            "                  \n"
            "Price rate     120.75   \n"
            "Users          Username   Password      \n"
            "                  \n"
            "Remote users   IPMI_username   Password      \n"
            "               root            ipmi-secret      \n"
            "                  \n");
  auto sent = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Hardware_Server/123.json");
  // One look-up serves all the rows, those for price and passwords included.
  ASSERT_EQ(sent.size(), 1u);
  // Only the first 40 characters of the mask are compared, so the cut falls inside
  // fullyQualifiedDomainName. Fields added further back don't break the test.
  EXPECT_EQ(sent[0].Query("objectMask").substr(0, 40), "mask[id,globalIdentifier,fullyQualifiedD");
}

// Missing data shows in two ways. Plain fields such as the hostname, and the status of an empty
// hardwareStatus, keep their row and print "-", while Datacenter, OS, Owner, Tag, Vlans and Price
// rate disappear. The child's fee of 20.25 alone gives no price row, because the billing item has
// no amount of its own. The password in the reply stays out of the output, since --passwords is
// not given.
TEST_F(HardwareDetailTest, LeavesOutRowsWhoseConditionsFail) {
  Server(R"({"id":123,"memoryCapacity":32,"notes":"rack 4","hardwareStatus":{},
            "billingItem":{"children":[{"nextInvoiceTotalRecurringAmount":20.25}]},
            "operatingSystem":{"passwords":[{"username":"root","password":"pw"}]}})");
  auto result = zt_.Run({"sk", "hardware", "detail", "123", "-c"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name         Value   \n"
            "ID           123   \n"
            "GUID         -   \n"
            "Hostname     -   \n"
            "Domain       -   \n"
            "FQDN         -   \n"
            "Status       -   \n"
            "CPU cores    -   \n"
            "Memory       32G   \n"
            "Public IP    -   \n"
            "Private IP   -   \n"
            "IPMI IP      -   \n"
            "Created      -   \n"
            "Note         rack 4   \n");
}

// The two lists are judged separately: either row can appear without the other. A null list counts
// as absent and an empty one as present. A passwords member at the top level does not count, as
// the Users row looks under operatingSystem. An entry lacking its password still leaves the list
// present, so its row appears.
TEST_F(HardwareDetailTest, PasswordRowsNeedTheirListsPresentEvenIfEmpty) {
  struct Case {
    std::string members;
    bool users;
    bool remote_users;
  } cases[] = {
      {R"("operatingSystem":{})", false, false},
      {R"("operatingSystem":{"passwords":null},"remoteManagementAccounts":null)", false, false},
      {R"("operatingSystem":{"passwords":[]},"remoteManagementAccounts":[])", true, true},
      {R"("passwords":[],"remoteManagementAccounts":[{"username":"ipmi"}])", false, true},
      {R"("operatingSystem":{"passwords":[{"username":"root"}]})", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    // The members are spliced in after the id, so each case must be a valid, comma-separated run
    // of JSON members without outer braces.
    Server(R"({"id":123,)" + c.members + "}");
    auto result = zt_.Run({"sk", "hardware", "detail", "123", "--passwords"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // The leading line break ties the match to the start of a row, and the blank after the label
    // keeps it from matching a longer word.
    EXPECT_EQ(result.out.find("\nUsers ") != std::string::npos, c.users) << result.out;
    EXPECT_EQ(result.out.find("\nRemote users ") != std::string::npos, c.remote_users)
        << result.out;
  }
}

// The first three cases fail on their arguments with code 1, and their replies are mere fillers.
// The rest reach the server: a reply without a password list and HTTP 500 both end with 2. For the
// same HTTP failure detail writes a colon before the id and credentials does not, so the texts
// can't be shared.
TEST_F(HardwareDetailTest, FailuresEndWithTheirTextsAndCodes) {
  struct Case {
    std::vector<std::string> args;
    std::string reply;
    int status;
    int code;
    std::string error;
  } cases[] = {
      {{"detail"}, "{}", 200, 1, "Incorrect Usage: This command requires one argument."},
      {{"credentials", "1", "2"},
       "{}",
       200,
       1,
       "Incorrect Usage: This command requires one argument."},
      {{"detail", "web1"},
       "{}",
       200,
       1,
       "Incorrect Usage: The hardware server ID has to be a positive integer."},
      {{"credentials", "123"},
       R"({"id":123})",
       200,
       2,
       "Failed to find credentials of hardware server 123."},
      {{"detail", "123"},
       R"({"error":"Nope","code":"Skarneth_Exception"})",
       500,
       2,
       "Failed to get hardware server: 123.\n"},
      {{"credentials", "123"},
       R"({"error":"Nope","code":"Skarneth_Exception"})",
       500,
       2,
       "Failed to get hardware server 123.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    Server(c.reply, c.status);
    std::vector<std::string> args = {"sk", "hardware"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, c.code);
    // Failures leave standard output empty, so a script reading it never gets half a table.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace zt::testing
