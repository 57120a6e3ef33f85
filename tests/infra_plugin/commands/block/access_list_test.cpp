// "zt sk block access-list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/access_replica_fixture.h"

namespace zt::testing {
namespace {

// The reply lists hardware first, yet the rows come out as virtual servers, hardware, subnets,
// then IP addresses.
TEST_F(SkBlockAccessReplicaTest, AccessListShowsCredentialedHostsInGroupOrder) {
  // Hardware 8 has an allowed host but no credential, so it gets no row. Subnet 4 has an empty
  // credential object, which is enough to keep its row, with "-" for the user name and password.
  Reply(
      "GET Skarneth_Network_Storage/100",
      R"({"allowedHardware":[{"id":7,"fullyQualifiedDomainName":"hw.example.com","primaryBackendIpAddress":"10.0.0.7",)"
      R"("allowedHost":{"name":"iqn.hw","credential":{"username":"u7","password":"p7"}}},)"
      R"({"id":8,"allowedHost":{"name":"iqn.none"}}],)"
      R"("allowedIpAddresses":[{"id":9,"ipAddress":"10.0.0.9","allowedHost":{"credential":{"username":"u9"}}}],)"
      R"("allowedSubnets":[{"id":4,"networkIdentifier":"10.1.0.0","allowedHost":{"name":"iqn.sn","credential":{}}}],)"
      R"("allowedVirtualGuests":[{"id":5,"fullyQualifiedDomainName":"vs.example.com",)"
      R"("allowedHost":{"name":"iqn.vs","credential":{"username":"u5","password":"p5"}}}]})");
  // --sortby and --columns are accepted and change nothing.
  auto result = Sk("block", {"access-list", "100", "--sortby", "name", "--columns", "id"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // A missing field prints as "-". The last column is not padded to the width of its header: "p5"
  // is followed by just the three separating spaces.
  EXPECT_EQ(
      result.out,
      "ID   name             type       private_ip_address   host_iqn   username   password   \n"
      "5    vs.example.com   VIRTUAL    -                    iqn.vs     u5         p5   \n"
      "7    hw.example.com   HARDWARE   10.0.0.7             iqn.hw     u7         p7   \n"
      "4    10.1.0.0         SUBNET     -                    iqn.sn     -          -   \n"
      "9    10.0.0.9         IP         10.0.0.9             -          u9         -   \n");
}

}  // namespace
}  // namespace zt::testing
