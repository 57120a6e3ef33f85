// "zt sk securitygroup rule-remove" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/securitygroup/securitygroup_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs rule-remove three times: declined at the question, forced with success, and forced with a
// refusal by the API. The declined run makes no call, so both scripted replies are left for the
// forced runs, in their order.
TEST_F(SkSecurityGroupTest, RuleRemoveAsksWithItsOwnKeyAndNoAborts) {
  Reply("POST Skarneth_Network_SecurityGroup/5/removeRules",
        {{200, R"({"id":"r"})"}, {500, kDenied}});
  auto no = Group({"rule-remove", "5", "33"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_TRUE(no.out.starts_with(
      "This will remove rule 33 in security group 5 and cannot be undone. Continue?"))
      << no.out;
  EXPECT_TRUE(api_.Calls().empty());
  EXPECT_EQ(Group({"rule-remove", "5", "33", "-f"}).out,
            "OK\nRule 33 in security group 5 is removed.\n");
  // The same command now gets the second reply; a refusal by the API ends with 2.
  auto failed = Group({"rule-remove", "5", "33", "-f"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_EQ(failed.err,
            "Failed to remove rule 33 in security group 5.\nSkarneth_Exception_Public: Permission "
            "denied (HTTP 500)\n");
  EXPECT_EQ(Bodies()[0], R"({"parameters":[[33]]})");
}

}  // namespace
}  // namespace zt::testing
