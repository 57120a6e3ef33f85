/*
 * Runs service-policy-delete and checks the order of its steps: the confirmation, then the look-up
 * of the service ID with a choice if the name is shared, then the DELETE.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServicePolicyTest, AsksBeforeTheLookUpAndDeletesTheChosenServiceIDsPolicy) {
  // The policy belongs to the second twin, s-3, whose policies are filed under iam-s-3.
  store_.Add(ServicePolicies("iam-s-3"), FullPolicy("p-1"));
  auto no = Zt({"service-policy-delete", "twin", "p-1"}, "no\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_EQ(no.out,
            "Really delete policy p-1 of service ID twin under current account ?> no\n"
            "Delete cancelled\n");
  EXPECT_EQ(platform_.RequestCount(), 0u);
  // y answers the confirmation and 2 picks s-3 from the list.
  auto chosen = Zt({"service-policy-delete", "twin", "p-1"}, "y\n2\n");
  EXPECT_EQ(chosen.exit_code, 0) << chosen.err;
  EXPECT_EQ(chosen.out,
            "Really delete policy p-1 of service ID twin under current account ?> y\n"
            "Deleting policy p-1 under current account for service ID twin as user@example.com...\n"
            "\n"
            "Multiple service IDs found. Please select one:\n"
            "Index   UUID   Name   Description   Created At              Last Updated   \n"
            "1       s-2    twin                 2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
            "2       s-3    twin                 2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
            "\n"
            "Enter a number [1..2]:> 2\n"
            "OK\n"
            "Policy p-1 is successfully deleted\n");
  EXPECT_TRUE(store_.Policies(ServicePolicies("iam-s-3")).empty());
  // With -f nothing is asked, so the shared name fails the command by itself; that p-1 is already
  // gone plays no part.
  auto several = Zt({"service-policy-delete", "twin", "p-1", "-f"});
  EXPECT_EQ(several.exit_code, 1);
  EXPECT_EQ(several.out,
            "Deleting policy p-1 under current account for service ID twin as user@example.com...\n"
            "FAILED\n"
            "Multiple service IDs found for service name twin\n"
            "\n");
  (void)Zt({"service-policy-delete", "robot", "..", "-f"});
  // The dots are escaped so that the ID stays one path segment instead of meaning the parent path.
  EXPECT_EQ(Requests("DELETE").back().path, ServicePolicies() + "/%2E%2E");
}

}  // namespace
}  // namespace zt::commands::iam::testing
