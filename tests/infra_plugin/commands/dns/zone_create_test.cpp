// "zt sk dns zone-create" through the built zt, over REST and over XML-RPC.
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Creates a zone from its name alone and checks the record set sent along with it, first over REST
// and then over XML-RPC. The command is the same in both tests; the endpoint variable alone
// switches the transport, so the printed result must match as well.
TEST_F(SkDnsTest, ZoneCreateSendsTheProvidersThreeRecords) {
  Reply("POST Skarneth_Dns_Domain", {{200, R"({"id":9,"name":"example.com"})"}});
  auto result = zt_.Run({"sk", "dns", "zone-create", "example.com"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nZone example.com was created.\n");
  auto calls = api_.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].request.path, "/rest/v3.1/Skarneth_Dns_Domain.json");
  const auto& records = calls[0].parameters[0]["resourceRecords"];
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["type"], "SOA");
  // The SOA data has to end with a dot.
  EXPECT_TRUE(records[0]["data"].get<std::string>().ends_with(".")) << records[0];
  EXPECT_EQ(records[1]["type"], "NS");
  EXPECT_EQ(records[2]["type"], "NS");
  // The shared ttl and the missing host hold for the SOA and both NS records.
  for (const auto& record : records) {
    EXPECT_EQ(record["ttl"], 86400);
    EXPECT_FALSE(record.contains("host"));
  }
}

TEST_F(SkDnsTest, ZoneCreateOverXmlRpc) {
  // Must be set before the run, which takes its endpoint from the environment.
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  api_.XmlRpcValue("Skarneth_Dns_Domain", "createObject",
                   "<struct><member><name>id</name><value><int>9</int></value></member></struct>");
  auto result = zt_.Run({"sk", "dns", "zone-create", "example.com"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nZone example.com was created.\n");
  auto calls = api_.XmlRpcCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "createObject");
  EXPECT_EQ(calls[0].params[0]["name"], "example.com");
  EXPECT_EQ(calls[0].params[0]["resourceRecords"].size(), 3u);
}

}  // namespace
}  // namespace zt::testing
