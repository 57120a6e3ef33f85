// "zt sk loadbal group-reset", "group-delete" and "service-toggle" through the built zt
// against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkLoadbalTest, ResetDeleteAndToggleReachTheirObjects) {
  Reply(std::string("GET ") + kBalancer + "/getVirtualServers",
        {{200, R"([{"id":5,"serviceGroups":[{"id":50}]}])"}, {200, R"([{"id":5}])"}});
  Reply(
      "GET "
      "Skarneth_Network_Application_Delivery_Controller_LoadBalancer_Service_Group/50/"
      "kickAllConnections",
      {{200, "true"}});
  Reply("DELETE Skarneth_Network_Application_Delivery_Controller_LoadBalancer_VirtualServer/5",
        {{200, "true"}});
  Reply("GET Skarneth_Network_Application_Delivery_Controller_LoadBalancer_Service/31/toggleStatus",
        {{200, "true"}});
  auto reset = zt_.Run({"sk", "loadbal", "group-reset", "17", "5"});
  EXPECT_EQ(reset.exit_code, 0) << reset.err;
  EXPECT_EQ(reset.out, "OK\nLoad balancer 17's service group 5 connections are being reset.\n");
  auto groupless = zt_.Run({"sk", "loadbal", "group-reset", "17", "5"});
  EXPECT_EQ(groupless.err,
            "Failed to reset connections for load balancer 17's service group 5.\n"
            "No service group is found.\n");
  auto deleted = zt_.Run({"sk", "loadbal", "group-delete", "5", "-f"});
  EXPECT_EQ(deleted.exit_code, 0) << deleted.err;
  EXPECT_EQ(deleted.out, "OK\nService group 5 is being deleted.\n");
  auto declined = zt_.Run({"sk", "loadbal", "service-toggle", "31"}, "n\n");
  EXPECT_EQ(declined.exit_code, 0);
  EXPECT_NE(declined.out.find("Aborted."), std::string::npos) << declined.out;
  auto toggled = zt_.Run({"sk", "loadbal", "service-toggle", "31", "-f"});
  EXPECT_EQ(toggled.out, "OK\nLoad balancer service 31 status is updated.\n");
  EXPECT_EQ(Wire().size(), 5u);
}

}  // namespace
}  // namespace zt::testing
