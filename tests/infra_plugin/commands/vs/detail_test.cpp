// "zt sk vs detail" through the built zt against the fake infrastructure API: the rows and
// nested tables of one server, their conditions, and the failures.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vs/detail_fixture.h"

namespace zt::testing {
namespace {

// Runs the detail command, and credentials for some failures, and compares exit code, output and
// error text whole. Each test first stubs the API's answers, then runs zt, and looks at the
// recorded requests where the request itself matters. A server with a dedicated host needs a
// second read for that host, and the table is printed after both reads, so a failure of either
// leaves the output empty.
TEST_F(VsDetailTest, ShowsEveryRowWithItsNestedTables) {
  api_.Rest("GET", kServer, {200, kFull});
  // The server record holds just the host's id 55, so the name dh1 in the nested table can come
  // from this second answer alone.
  api_.Rest("GET", "Skarneth_Virtual_DedicatedHost/55.json", {200, R"({"id":55,"name":"dh1"})"});
  auto result = zt_.Run({"sk", "vs", "detail", "123", "--passwords", "--price"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The price is the billing item's own amount plus its children's: 10.5 + 2 + 0.25 = 12.75, where
  // the empty child adds nothing. Port 1 shows as public, port 0 as private and a missing port as
  // a dash. The empty binding on port 0 still gets a line, with dashes for id and name. The empty
  // notes give no row at all.
  EXPECT_EQ(result.out,
            "Name                Value   \n"
            "ID                  123   \n"
            "guid                g-123   \n"
            "hostname            web   \n"
            "domain              example.com   \n"
            "fqdn                web.example.com   \n"
            "status              Active   \n"
            "state               Running   \n"
            "active transation   CLOUD_CONFIGURE   \n"
            "datacenter          dal10   \n"
            "os                  Orvane   \n"
            "os version          22.04   \n"
            "cpu cores           2   \n"
            "memory              4096   \n"
            "public ip           169.0.0.5   \n"
            "private ip          -   \n"
            "private network     false   \n"
            "private cpu         -   \n"
            "created             2017-06-01T10:00:00Z   \n"
            "updated             -   \n"
            "owner               sk-user   \n"
            "tag                 a,b   \n"
            "vlans               type     number   id      \n"
            "                    PUBLIC   901      11      \n"
            "                       \n"
            "security groups     interface   id   name      \n"
            "                    public      7    web      \n"
            "                    private     8    db      \n"
            "                    private     -    -      \n"
            "                    -           9    -      \n"
            "                       \n"
            "dedicated host      id   name      \n"
            "                    55   dh1      \n"
            "                       \n"
            "users               software   username   password      \n"
            "                    Orvane     root       s3cret      \n"
            "                    Orvane     ops        -      \n"
            "                       \n"
            "price rate          12.75   \n");
  auto sent = platform_.RequestsTo("GET", std::string("/rest/v3.1/") + kServer);
  ASSERT_EQ(sent.size(), 1u);
  // Only the length is compared: the 6 characters of the bare brackets plus 1116 make 1122. A
  // property added to the mask or taken from it changes this number.
  EXPECT_EQ(sent[0].Query("objectMask").size(), std::string("mask[]").size() + 1116);
}

// Over XML-RPC the detail's mask is one key of the mask structure: its dots and commas
// inside brackets belong to the properties' own masks.
TEST_F(VsDetailTest, SendsItsMaskWholeOverXmlRpc) {
  // The variable has to be set before the run, as it moves zt from the REST stubs of the other
  // tests to the XML-RPC endpoint.
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  api_.XmlRpcValue("Skarneth_Virtual_Guest", "getObject",
                   "<struct><member><name>id</name><value><int>123</int></value></member>"
                   "</struct>");
  auto result = zt_.Run({"sk", "vs", "detail", "123"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  auto calls = api_.XmlRpcCalls();
  ASSERT_EQ(calls.size(), 1u);
  const auto& mask = calls[0].headers["Skarneth_Virtual_GuestObjectMask"]["mask"];
  // These two checks are fatal because the first key is read right after them. One entry also
  // shows that the mask was not split at a comma into several keys.
  ASSERT_TRUE(mask.is_object()) << calls[0].headers.dump();
  ASSERT_EQ(mask.size(), 1u) << mask.dump();
  const std::string key = mask.begin().key();
  EXPECT_TRUE(key.starts_with("mask[id,globalIdentifier,")) << key;
  EXPECT_NE(key.find(",orderItem[id,order.userRecord[username],preset.keyName]],"),
            std::string::npos)
      << key;
  EXPECT_TRUE(key.ends_with(",dedicatedHost.id]")) << key;
  EXPECT_EQ(mask.begin().value().dump(), "[]");
}

TEST_F(VsDetailTest, LeavesOutRowsWhoseRecordsAreAbsent) {
  api_.Rest("GET", kServer,
            {200, R"({"id":123,"notes":"","networkComponents":[{"port":1}],)"
                  R"("operatingSystem":{"passwords":[{"username":"root","password":"x"}]},)"
                  R"("billingItem":{"children":[{"nextInvoiceTotalRecurringAmount":2}]}})"});
  // --passwords=false hides them.
  auto result = zt_.Run({"sk", "vs", "detail", "123", "--passwords=false", "--price"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Plain fields keep their row with a dash, while status, datacenter, os, owner, tag and the
  // nested tables disappear. The price row is missing despite --price and a child's amount of 2,
  // because the billing item has no amount of its own. The name column is as wide as its longest
  // name plus three spaces, here 15 + 3 = 18.
  EXPECT_EQ(result.out,
            "Name              Value   \n"
            "ID                123   \n"
            "guid              -   \n"
            "hostname          -   \n"
            "domain            -   \n"
            "fqdn              -   \n"
            "cpu cores         -   \n"
            "memory            -   \n"
            "public ip         -   \n"
            "private ip        -   \n"
            "private network   -   \n"
            "private cpu       -   \n"
            "created           -   \n"
            "updated           -   \n");
}

// Exit code 2 goes with a failed API call and 1 with a rejected command line. In the first case
// the server itself is read well and the host's 404 still keeps its rows from being printed.
TEST_F(VsDetailTest, FailuresPrintNoTable) {
  api_.Rest("GET", kServer, {200, R"({"id":123,"dedicatedHost":{"id":55}})"});
  api_.Rest("GET", "Skarneth_Virtual_DedicatedHost/55.json",
            {404, R"({"error":"no host","code":"Skarneth_Exception_ObjectNotFound"})"});
  api_.Rest("GET", "Skarneth_Virtual_Guest/0.json", {404, R"({"error":"no server","code":"x"})"});
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"detail", "123"},
       2,
       "Failed to get virtual server 123 dedicated host: 55.\n"
       "Skarneth_Exception_ObjectNotFound: no host (HTTP 404)\n"},
      {{"detail", "0"}, 2, "Failed to get virtual server instance: 0.\nx: no server (HTTP 404)\n"},
      {{"credentials", "0"},
       2,
       "Failed to get virtual server instance: 0.\nx: no server (HTTP 404)\n"},
      {{"detail", "12x"},
       1,
       "Incorrect Usage: The virtual server ID has to be a positive integer.\n"},
      {{"credentials"}, 1, "Incorrect Usage: This command requires one argument.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    std::vector<std::string> args = {"sk", "vs"};
    // The case's arguments begin with the subcommand, so one loop serves both detail and
    // credentials.
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace zt::testing
