// "zt sk ipsec update" through the built zt: the context as read, sent back with the
// changed settings.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"

namespace zt::testing {
namespace {

// Updates context 7 by reading it, overlaying the given settings and sending the whole object
// back, over REST and over XML-RPC. Since the object goes back whole, the tests compare full
// bodies and not just the changed setting. Declared members are written in name order, followed by
// the undeclared ones as received.
TEST_F(SkIpsecTest, UpdateSendsTheContextAsReadWithOnlyTheNonZeroSettingsChanged) {
  // The key life goes from 3600 to 120 through -t, and the forward secrecy setting stays 1. The
  // zeros given to -f and -e leave no trace in the body: a zero counts as not given.
  ContextSeven(R"(,"phaseTwoPerfectForwardSecrecy":1,"phaseOneKeylife":3600)");
  Reply("PUT Skarneth_Network_Tunnel_Module_Context/7", {{200, "true"}});
  auto result =
      zt_.Run({"sk", "ipsec", "update", "7", "-f", "0", "-e", "0", "-a", "SHA256", "-t", "120"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nUpdated IPSec 7.\n");
  EXPECT_EQ(
      Wire(),
      (std::vector<std::string>{
          kDefaultLookup,
          "PUT Skarneth_Network_Tunnel_Module_Context/7.json "
          R"({"parameters":[{"accountId":42,"id":7,"name":"ctx7","phaseOneAuthentication":"SHA256",)"
          R"("phaseOneKeylife":120,"phaseTwoPerfectForwardSecrecy":1}]})"}));
}

// The whole context goes back: the members its record has no field for too, as received.
TEST_F(SkIpsecTest, UpdateSendsBackTheMembersTheRecordsDoNotDeclare) {
  // Here tunnelStatus is a nested object and 1e999 is beyond the range of a double, so neither
  // would survive being forced into a simple typed field. createDate is declared, which is why it
  // appears among the sorted members in the request.
  ContextSeven(R"(,"tunnelStatus":{"since":"2017-11-05","ratio":1.0},"createDate":)"
               R"("2017-11-05T14:03:00-06:00","spare":1e999)");
  Reply("PUT Skarneth_Network_Tunnel_Module_Context/7", {{200, "true"}});
  auto result = zt_.Run({"sk", "ipsec", "update", "7", "-a", "SHA256"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(Wire().back(),
            "PUT Skarneth_Network_Tunnel_Module_Context/7.json "
            R"({"parameters":[{"accountId":42,"createDate":"2017-11-05T14:03:00-06:00","id":7,)"
            R"("name":"ctx7","phaseOneAuthentication":"SHA256",)"
            R"("tunnelStatus":{"since":"2017-11-05","ratio":1.0},"spare":1e999}]})");
}

// Over XML-RPC the undeclared members keep their kinds and texts, and a declared time is
// written in XML-RPC's own form.
TEST_F(SkIpsecTest, UpdateOverXmlRpcSendsBackTheMembersTheRecordsDoNotDeclare) {
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  // Each member has a kind that is easily lost: a compact time, base64 data, and an integer tagged
  // i4, which must not come back as int.
  const std::string undeclared =
      "<member><name>lastSeen</name><value><dateTime.iso8601>20171105T14:03:00"
      "</dateTime.iso8601></value></member>"
      "<member><name>certificate</name><value><base64>aGVsbG8=</base64></value></member>"
      "<member><name>weight</name><value><i4>7</i4></value></member>";
  api_.XmlRpcValue("Skarneth_Account", "getNetworkTunnelContexts",
                   "<array><data><value><struct>"
                   "<member><name>id</name><value><int>7</int></value></member>"
                   "<member><name>createDate</name><value><dateTime.iso8601>"
                   "2017-11-05T14:03:00-06:00</dateTime.iso8601></value></member>" +
                       undeclared + "</struct></value></data></array>");
  // The edit is the editObject method here; over REST the same step is a PUT on the context.
  api_.XmlRpcValue("Skarneth_Network_Tunnel_Module_Context", "editObject", "<boolean>1</boolean>");
  auto result = zt_.Run({"sk", "ipsec", "update", "7", "-a", "SHA256"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  auto calls = api_.XmlRpcCalls();
  // One look-up and one edit; the check is fatal because calls[1] is read next.
  ASSERT_EQ(calls.size(), 2u);
  // The declared createDate is converted to UTC and the compact form: 14:03 at -06:00 becomes
  // 20171105T20:03:00. The undeclared lastSeen has no offset and goes back exactly as it came.
  // Matching through the closing struct tag also rules out further members after the undeclared
  // ones.
  EXPECT_NE(calls[1].request.body.find(
                "<value><struct><member><name>createDate</name><value><dateTime.iso8601>"
                "20171105T20:03:00</dateTime.iso8601></value></member>"
                "<member><name>id</name><value><int>7</int></value></member>"
                "<member><name>phaseOneAuthentication</name><value><string>SHA256</string>"
                "</value></member>" +
                undeclared + "</struct></value></param>"),
            std::string::npos)
      << calls[1].request.body;
}

}  // namespace
}  // namespace zt::testing
