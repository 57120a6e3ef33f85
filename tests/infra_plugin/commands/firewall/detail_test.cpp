// "sk firewall detail" run in-process from its definition against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/firewall/firewall_fixture.h"

namespace zt::testing {
namespace {

TEST_F(FirewallActionsTest, DetailShowsEachRuleWithItsDestinationRange) {
  replies_["GET Skarneth_Network_Vlan_Firewall/12/getRules.json"] = {
      200, R"([{"orderValue":1,"action":"permit","protocol":"tcp","destinationIpAddress":"any",)"
           R"("destinationPortRangeStart":80,"destinationPortRangeEnd":443}])"};
  Outcome outcome = Run({"detail", "vlan:12"});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.out,
            "#   action   protocol   src_ip   src_mask   dest         dest_mask   \n"
            "1   permit   tcp        -        -          any:80-443   -   \n");
}

}  // namespace
}  // namespace zt::testing
