// "sk firewall list" run in-process from its definition against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/firewall/firewall_fixture.h"

namespace zt::testing {
namespace {

// Feeds list one reply with three VLANs and compares the whole table, so row order, padding and
// dashes all count. The dedicated firewall 41 leads although its VLAN comes second in the reply,
// and component 32 is left out for its status "no_edit". The last column holds the guest's or
// VLAN's id, with "-" for server 33, which names none.
TEST_F(FirewallActionsTest, ListShowsDedicatedFirewallsFirstAndSkipsUneditableComponents) {
  replies_["GET Skarneth_Account/getNetworkVlans.json"] = {
      200,
      R"([{"id":3,"dedicatedFirewallFlag":0,"firewallGuestNetworkComponents":[)"
      R"({"id":31,"status":"ok","guestNetworkComponent":{"guestId":300}},{"id":32,"status":"no_edit"}],)"
      R"("firewallNetworkComponents":[{"id":33}]},)"
      R"({"id":4,"dedicatedFirewallFlag":1,"highAvailabilityFirewallFlag":true,"networkVlanFirewall":{"id":41}},)"
      R"({"id":5}])"};
  Outcome outcome = Run({"list"});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.out,
            "firewall id   type                         features   server/vlan id   \n"
            "vlan:41       VLAN - dedicated             HA         4   \n"
            "vs:31         Virtual Server - standard    -          300   \n"
            "server:33     Hardware Server - standard   -          -   \n");
}

}  // namespace
}  // namespace zt::testing
