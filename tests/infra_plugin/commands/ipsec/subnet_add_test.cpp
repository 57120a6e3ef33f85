// "zt sk ipsec subnet-add" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"

namespace zt::testing {
namespace {

// Attaches subnets to context 7 and pins which calls are made, in which order, and what remains
// printed after a failure. A remote network takes three steps: the context look-up supplies
// account 42, the new subnet is created under that account, and its id 99 is then attached. The
// subnet type picks the attach method. Giving a subnet id skips the creation step.
TEST_F(SkIpsecTest, SubnetAddCreatesARemoteSubnetFirstAndKeepsItWhenAttachingFails) {
  ContextSeven();
  Reply("POST Skarneth_Network_Customer_Subnet", {{200, R"({"id":99})"}});
  // The first run gets true and the second gets the 500, while the single replies for the look-up
  // and the creation serve both runs.
  Reply(std::string("POST ") + kContext + "addCustomerSubnetToNetworkTunnel",
        {{200, "true"}, {500, R"({"error":"busy","code":"Skarneth_Exception"})"}});
  auto added = zt_.Run({"sk", "ipsec", "subnet-add", "7", "-t", "remote", "-n", "192.0.2.0/24"});
  EXPECT_EQ(added.exit_code, 0) << added.err;
  EXPECT_EQ(added.out,
            "Created subnet 192.0.2.0/24 #99.\nOK\nAdded remote subnet #99 to IPSec 7.\n");
  std::vector<std::string> wire = Wire();
  ASSERT_EQ(wire.size(), 3u);
  // This look-up asks for accountId instead of the default mask, since the creation body needs it.
  EXPECT_EQ(wire[0],
            std::string(kContexts) +
                ".json?objectMask=mask[id,accountId]&objectFilter={\"networkTunnelContexts\":"
                "{\"id\":{\"operation\":7}}}");
  EXPECT_EQ(
      wire[1],
      R"(POST Skarneth_Network_Customer_Subnet.json {"parameters":[{"accountId":42,"cidr":24,"networkIdentifier":"192.0.2.0"}]})");
  EXPECT_EQ(wire[2], std::string("POST ") + kContext +
                         R"(addCustomerSubnetToNetworkTunnel.json {"parameters":[99]})");

  auto failed = zt_.Run({"sk", "ipsec", "subnet-add", "7", "-t", "remote", "-n", "192.0.2.0/x"});
  EXPECT_EQ(failed.exit_code, 2);
  // The creation line stays on standard output without an "OK" after it, which tells the user that
  // subnet 99 exists although it was not attached.
  EXPECT_EQ(failed.out, "Created subnet 192.0.2.0/0 #99.\n");
  EXPECT_EQ(failed.err,
            "Failed to add remote subnet #99 to IPSec 7.\nSkarneth_Exception: busy (HTTP 500)\n");
}

// The one call counted is the context look-up. A usage error exits with 1, whereas a failed API
// call exits with 2.
TEST_F(SkIpsecTest, SubnetAddRefusesANetworkWithoutPrefixAfterTheLookupAndCreatesNothing) {
  ContextSeven();
  auto result = zt_.Run({"sk", "ipsec", "subnet-add", "7", "-t", "remote", "-n", "192.0.2.0"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "Incorrect Usage: -n|--network must be in CIDR notation.\n");
  EXPECT_EQ(Wire().size(), 1u);

  // A subnet id wins over a network: nothing is created.
  api_.ClearCalls();
  Reply(std::string("POST ") + kContext + "addPrivateSubnetToNetworkTunnel", {{200, "true"}});
  // The network "x" has no prefix either, yet it raises no usage error because -s 5 is given. The
  // two calls are the look-up and the attach.
  auto linked = zt_.Run({"sk", "ipsec", "subnet-add", "7", "-s", "5", "-t", "internal", "-n", "x"});
  EXPECT_EQ(linked.out, "OK\nAdded internal subnet #5 to IPSec 7.\n");
  EXPECT_EQ(Wire().size(), 2u);
}

}  // namespace
}  // namespace zt::testing
