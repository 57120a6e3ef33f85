// "zt sk securitygroup rule-list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/securitygroup/securitygroup_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkSecurityGroupTest, RuleListSortsByTheExactKeyWithTheIdForAMissingValue) {
  Reply("GET Skarneth_Network_SecurityGroup/5/getRules", R"([
      {"id":3,"remoteIp":"10.0.0.9"},{"id":1},{"id":2,"remoteIp":"10.0.0.1"}])");
  Reply("GET Skarneth_Network_SecurityGroup/6/getRules", "[]");
  // The key is compared with its case, unlike the --sortby of the group list, which takes NAME for
  // name.
  auto refused = Group({"rule-list", "5", "--sortby", "remoteip"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: --sortby remoteip is not supported.\n");
  auto sorted = Group({"rule-list", "5", "--sortby", "remoteIp"});
  EXPECT_EQ(sorted.exit_code, 0) << sorted.err;
  // A field that the API left out is printed as "-".
  EXPECT_EQ(sorted.out,
            "ID   Remote IP   Remote Group ID   Direction   Ether Type   Port Range Min   Port "
            "Range Max   Protocol   \n"
            "1    -           -                 -           -            -                -        "
            "        -   \n"
            "2    10.0.0.1    -                 -           -            -                -        "
            "        -   \n"
            "3    10.0.0.9    -                 -           -            -                -        "
            "        -   \n");
  EXPECT_EQ(Group({"rule-list", "6"}).out, "No rules are found for security group 6.\n");
}

}  // namespace
}  // namespace zt::testing
