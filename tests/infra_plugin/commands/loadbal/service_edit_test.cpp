// "zt sk loadbal service-edit" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkLoadbalTest, ServiceEditSendsOnlyTheVirtualServersWithTheGivenChanges) {
  Reply(std::string("GET ") + kBalancer + "/getVirtualServers",
        {{200,
          R"([{"id":5,"serviceGroups":[{"services":[{"id":31,"enabled":1,"port":80,)"
          R"("healthChecks":[{"healthCheckTypeId":21}],"groupReferences":[{"weight":1}]}]}]}])"}});
  Reply(std::string("PUT ") + kBalancer, {{200, "true"}});
  auto edited = zt_.Run({"sk", "loadbal", "service-edit", "17", "31", "--disabled", "-w", "0"});
  EXPECT_EQ(edited.exit_code, 0) << edited.err;
  EXPECT_EQ(edited.out, "OK\nService 31 is being updated in load balancer 17.\n");
  EXPECT_EQ(
      EditBody(),
      R"({"parameters":[{"virtualServers":[{"id":5,"serviceGroups":[{"services":[{"enabled":0,)"
      R"("groupReferences":[{"weight":0}],"healthChecks":[{"healthCheckTypeId":21}],"id":31,"port":80}]}]}]}]})");
  auto other = zt_.Run({"sk", "loadbal", "service-edit", "17", "32", "-p", "81"});
  EXPECT_EQ(other.exit_code, 2);
  EXPECT_EQ(other.err,
            "Failed to update service 32 in load balancer 17.\nService 32 is not found.\n");
  EXPECT_EQ(Wire().size(), 3u);
}

}  // namespace
}  // namespace zt::testing
