// "zt sk subnet list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/subnet/subnet_fixture.h"

namespace zt::testing {
namespace {

// Feeds one canned reply of two subnets to four runs of the list command, and pins the table, the
// request and the sort order. The reply holds ID 8 before ID 7, so the first table shows that rows
// are sorted by ID when no key is given.
TEST_F(SkSubnetTest, ListFiltersByVersionFourWhenBothAreGivenAndChecksTheKeyAfterTheCall) {
  Reply("GET Skarneth_Account/getSubnets", R"([
      {"id":8,"networkIdentifier":"10.0.1.0","subnetType":"PRIMARY","networkVlan":{"id":3},
       "ipAddresses":[{},{},{}],"virtualGuests":[{}]},
      {"id":7,"networkIdentifier":"10.0.0.0","datacenter":{"name":"dal09"},"ipAddresses":[{}],
       "hardware":[{}],"virtualGuests":[{},{}]}])");
  auto result = Sk({"subnet", "list", "--v4", "--v6"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // A missing subnetType shows as a dash and missing hardware counts as 0, while a missing data
  // center or VLAN leaves its cell blank.
  EXPECT_EQ(
      result.out,
      "ID   identifier   type      network_space   datacenter   vlan_id   IPs   hardware   "
      "virtual_servers   \n"
      "7    10.0.0.0     -                         dal09                  1     1          2   \n"
      "8    10.0.1.0     PRIMARY   -                            3         3     0          1   \n");
  EXPECT_EQ(
      Wire()[0],
      "GET Skarneth_Account/getSubnets.json?objectMask=mask[id,datacenter.name,hardware.id,"
      "ipAddresses.id,networkIdentifier,networkVlan[id,networkSpace],subnetType,"
      R"(virtualGuests.id]&objectFilter={"subnets":{"subnetType":{"operation":"!= GLOBAL_IP"},)"
      R"("version":{"operation":4}}})");
  auto by_ips = Sk({"subnet", "list", "--sortby", "IPs"});
  EXPECT_LT(by_ips.out.find("\n7 "), by_ips.out.find("\n8 ")) << by_ips.out;
  // Subnet 8 has one virtual guest and subnet 7 has two, so this key turns the default order
  // round.
  auto by_vs = Sk({"subnet", "list", "--sortby", "vs"});
  EXPECT_LT(by_vs.out.find("\n8 "), by_vs.out.find("\n7 ")) << by_vs.out;
  auto refused = Sk({"subnet", "list", "--sortby", "ips"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: --sortby ips is not supported.\n");
  // The refused key made a request too: it is checked only after the list was fetched.
  EXPECT_EQ(Wire().size(), 4u);
}

}  // namespace
}  // namespace zt::testing
