// "zt sk loadbal group-add" and "group-edit" through the built zt: the read-change-write
// bodies as sent.
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkLoadbalTest, GroupEditsSendTheWholeBalancerBack) {
  const std::string read = std::string("GET ") + kBalancer;
  const std::string edit = std::string("PUT ") + kBalancer;
  Reply(read,
        {{200, R"({"id":17,"virtualServers":[{"id":5,"port":80,"serviceGroups":[{"id":50}]}]})"}});
  Reply(edit, {{200, "true"}});
  auto added =
      zt_.Run({"sk", "loadbal", "group-add", "17", "-a", "-5", "-p", "443", "-t", "3", "-m", "11"});
  EXPECT_EQ(added.exit_code, 0) << added.err;
  EXPECT_EQ(added.out, "OK\nLoad balancer service group is being added.\n");
  EXPECT_EQ(
      EditBody(),
      R"({"parameters":[{"id":17,"virtualServers":[{"id":5,"port":80,"serviceGroups":[{"id":50}]},)"
      R"({"allocation":-5,"port":443,"serviceGroups":[{"routingMethodId":11,"routingTypeId":3}]}]}]})");
  auto edited = zt_.Run({"sk", "loadbal", "group-edit", "17", "5", "-a", "0", "-m", "12"});
  EXPECT_EQ(edited.exit_code, 0) << edited.err;
  EXPECT_EQ(edited.out, "OK\nLoad balancer 17's service group 5 is being updated.\n");
  EXPECT_EQ(EditBody(),
            R"({"parameters":[{"id":17,"virtualServers":[{"allocation":0,"id":5,"port":80,)"
            R"("serviceGroups":[{"id":50,"routingMethodId":12}]}]}]})");
  auto missing = zt_.Run({"sk", "loadbal", "group-edit", "17", "6", "-p", "81"});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(missing.err,
            "Failed to edit load balancer 17's service group 6.\nService group is 6 not found.\n");
  EXPECT_EQ(Wire().size(), 5u);
}

}  // namespace
}  // namespace zt::testing
