// "zt sk vlan list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vlan/vlan_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

TEST_F(SkVlanTest, ListSendsNoFilterWithoutFlagsAndChecksTheSortKeyAfterTheCall) {
  Reply("GET Skarneth_Account/getNetworkVlans", R"([
      {"id":1,"vlanNumber":1400,"primaryRouter":{"datacenter":{"name":"dal09"}}},
      {"id":2,"vlanNumber":1500,"name":"b","networkSpace":"PUBLIC","firewallInterfaces":[{}],
       "primaryRouter":{"hostname":"fcr01a.ams01","datacenter":{"name":"ams01"}},
       "hardwareCount":1,"virtualGuestCount":2,"totalPrimaryIpAddressCount":3}])");
  auto result = Sk({"vlan", "list"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "ID   number   name   firewall   network_space   primary_router   hardware   "
            "virtual_servers   public_ips   \n"
            "1    1400     -      No         -                                -          -         "
            "        -   \n"
            "2    1500     b      Yes        PUBLIC          fcr01a.ams01     1          2         "
            "        3   \n");
  EXPECT_EQ(Wire(),
            std::vector<std::string>{
                "GET "
                "Skarneth_Account/"
                "getNetworkVlans.json?objectMask=mask[id,vlanNumber,name,firewallInterfaces,"
                "primaryRouter[id,fullyQualifiedDomainName,datacenter.name,hostname],hardwareCount,"
                "networkSpace,subnetCount,virtualGuestCount,totalPrimaryIpAddressCount]"});

  auto by_datacenter = Sk({"vlan", "list", "--sortby", "datacenter", "-n", "1400"});
  EXPECT_EQ(by_datacenter.exit_code, 0) << by_datacenter.err;
  EXPECT_LT(by_datacenter.out.find("\n2    "), by_datacenter.out.find("\n1    "))
      << by_datacenter.out;
  EXPECT_NE(Wire()[1].find(R"(objectFilter={"networkVlans":{"vlanNumber":{"operation":"1400"}}})"),
            std::string::npos)
      << Wire()[1];
  auto refused = Sk({"vlan", "list", "--sortby", "network_space"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: --sortby network_space is not supported.\n");
  EXPECT_EQ(api_.Calls().size(), 3u);
}

// The debug log masks a reply as the trace does: a connection string's password before a list
// of hosts (one that begins with digits and "#" too), and members whose names are spelt with
// the letters the record readers fold (the KELVIN SIGN, the LONG S).
TEST_F(SkVlanTest, TheDebugLogHidesAPasswordBeforeAListOfHostsAndNamesTheReadersFold) {
  Reply("GET Skarneth_Account/getNetworkVlans",
        R"([{"id":1,"vlanNumber":1400,"note":"q://u:S3cr3t-1@[::1]:5671,[::2]:5671/v",)"
        R"("replica":"db://admin:12#S3cr3t-4@h1:1,h2:2/app",)"
        "\"api\u212Aey\":\"S3cr3t-2\",\"pa\\u017f\\u017fword\":\"S3cr3t-3\"}]");
  zt_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Sk({"vlan", "list"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string shown = result.out + result.err;
  EXPECT_NE(shown.find("[DEBUG] Response:  "), std::string::npos) << shown;
  EXPECT_NE(shown.find("q://u:[PRIVATE DATA HIDDEN]@[::1]:5671,[::2]:5671/v"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("db://admin:[PRIVATE DATA HIDDEN]@h1:1,h2:2/app"), std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("S3cr3t"), std::string::npos) << shown;
}

// The debug log reads an http(s) URL as every HTTP client does: an "@" after the first "/" or
// "?" holds no password, and the endpoint shows whole.
TEST_F(SkVlanTest, TheDebugLogShowsAnEndpointWithAnAtInItsPathWhole) {
  Reply("GET Skarneth_Account/getNetworkVlans",
        R"([{"id":1,"vlanNumber":1400,"note":"http://127.0.0.1:8080/users/u@example.test?x=1",)"
        R"("link":"https://h.example.test:8443/users/@me/repos"}])");
  zt_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Sk({"vlan", "list"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string shown = result.out + result.err;
  EXPECT_NE(shown.find("[DEBUG] Response:  "), std::string::npos) << shown;
  for (const char* url : {"http://127.0.0.1:8080/users/u@example.test?x=1",
                          "https://h.example.test:8443/users/@me/repos"}) {
    EXPECT_NE(shown.find(url), std::string::npos) << url << " not in\n" << shown;
  }
}

}  // namespace
}  // namespace zt::testing
