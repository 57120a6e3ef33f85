// "zt sk vlan detail" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vlan/vlan_fixture.h"

namespace zt::testing {
namespace {

// Shows two VLANs, one with most of its members and one nearly empty, and pins how present, empty
// and absent values print. Lists of records become nested tables inside the value column, and a
// list that is absent prints as none. The first run also pins the object mask, which has to name
// each member the table reads.
TEST_F(SkVlanTest, DetailShowsNestedTablesAndLeavesOutWhatIsAbsent) {
  Reply("GET Skarneth_Network_Vlan/5", R"({"id":5,"vlanNumber":1400,
      "primaryRouter":{"datacenterName":"dal09","fullyQualifiedDomainName":"bcr01a.dal09.example.com"},
      "firewallInterfaces":[{"id":1}],
      "subnets":[{"id":9,"networkIdentifier":"10.0.0.0","netmask":"255.255.255.240",
                  "gateway":"10.0.0.1","subnetType":"PRIMARY","usableIpAddressCount":13.0}],
      "virtualGuests":[{"hostname":"web","domain":"example.com","primaryIpAddress":"169.1.1.1"}]})");
  Reply("GET Skarneth_Network_Vlan/6", R"({"id":6,"firewallInterfaces":[]})");
  auto result = Sk({"vlan", "detail", "5"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The count 13.0 prints as the whole number 13, and one firewall interface is enough for Yes.
  // The guest has no private address, so that cell is a dash.
  EXPECT_EQ(result.out,
            "Name              Value   \n"
            "id                5   \n"
            "number            1400   \n"
            "datacenter        dal09   \n"
            "primary_router    bcr01a.dal09.example.com   \n"
            "firewall          Yes   \n"
            "subnets           ID   identifier   netmask           gateway    type      usable_ips "
            "     \n"
            "                  9    10.0.0.0     255.255.255.240   10.0.0.1   PRIMARY   13      \n"
            "                     \n"
            "virtual servers   hostname   domain        public_ip   private_ip      \n"
            "                  web        example.com   169.1.1.1   -      \n"
            "                     \n"
            "hardware          none   \n");
  EXPECT_EQ(
      Wire()[0],
      "GET Skarneth_Network_Vlan/5.json?objectMask=mask[id,vlanNumber,primaryRouter[datacenterName,"
      "fullyQualifiedDomainName],firewallInterfaces,subnets[id,networkIdentifier,netmask,"
      "gateway,subnetType,usableIpAddressCount],virtualGuests[hostname,domain,primaryIpAddress,"
      "primaryBackendIpAddress],hardware[hostname,domain,primaryIpAddress,"
      "primaryBackendIpAddress]]");
  // The two flags drop their rows altogether instead of printing none. Without a primary router
  // the data center and router rows go as well, but a missing number keeps its row with a dash.
  auto bare = Sk({"vlan", "detail", "6", "--no-vs", "--no-hardware"});
  EXPECT_EQ(bare.out,
            "Name       Value   \n"
            "id         6   \n"
            "number     -   \n"
            "firewall   No   \n"
            "subnets    none   \n");
}

}  // namespace
}  // namespace zt::testing
