// "zt sk subnet detail" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/subnet/subnet_fixture.h"

namespace zt::testing {
namespace {

// Subnet 5 has a value for each row, while subnet 6 has nothing but its id, which separates rows
// that disappear from rows that show a placeholder.
TEST_F(SkSubnetTest, DetailShowsOnlyTheRowsItHasValuesFor) {
  // The two ipAddresses entries give "usable ips 2", the guest's absent public address shows as
  // "-", and the empty hardware list shows as "none".
  Reply("GET Skarneth_Network_Subnet/5", R"({"id":5,"networkIdentifier":"10.0.0.0","cidr":28,
      "subnetType":"PRIMARY","networkVlan":{"id":9,"networkSpace":"PRIVATE"},"gateway":"10.0.0.1",
      "broadcastAddress":"10.0.0.15","datacenter":{"name":"dal09"},"ipAddresses":[{"id":1},{"id":2}],
      "virtualGuests":[{"hostname":"db","domain":"example.com","primaryBackendIpAddress":"10.0.0.4"}],
      "hardware":[]})");
  Reply("GET Skarneth_Network_Subnet/6", R"({"id":6})");
  auto result = Sk({"subnet", "detail", "5"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name             Value   \n"
            "ID               5   \n"
            "identifier       10.0.0.0/28   \n"
            "subnet type      PRIMARY   \n"
            "network space    PRIVATE   \n"
            "gateway          10.0.0.1   \n"
            "broadcast        10.0.0.15   \n"
            "datacenter       dal09   \n"
            "usable ips       2   \n"
            "virtual guests   hostname   domain        public_ip   private_ip      \n"
            "                 db         example.com   -           10.0.0.4      \n"
            "                    \n"
            "hardware         none   \n");
  // The two flags drop the guest and hardware rows. Subnet type, network space and datacenter
  // vanish for lack of a value, whereas identifier, gateway and broadcast stay with dashes and the
  // address count is 0.
  auto bare = Sk({"subnet", "detail", "6", "--no-vs", "--no-hardware"});
  EXPECT_EQ(bare.out,
            "Name         Value   \n"
            "ID           6   \n"
            "identifier   -/-   \n"
            "gateway      -   \n"
            "broadcast    -   \n"
            "usable ips   0   \n");
}

}  // namespace
}  // namespace zt::testing
