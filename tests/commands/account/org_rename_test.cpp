// account org-rename end to end against the fake proxy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/account/org_fixture.h"

namespace zt::commands::account {
namespace {

using api::testing::OrgResource;
using api::testing::RouteCFListing;
using testing::FakeResponse;
using testing::ZtResult;

using testing::OrgLifecycleTest;

TEST_F(OrgLifecycleTest, RenameOfTheTargetedOrgRenamesItInTheConfiguration) {
  // Both orgs stay listed for every run in this test. A name that matches neither, such as "nope",
  // therefore ends in the not-found failure and not in a transport error.
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations",
                 {OrgResource("org-guid-1", "org-1", "us-south"),
                  OrgResource("org-guid-2", "org-2", "us-south")});
  platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/organizations/org-guid-1",
                         FakeResponse{201, "{}"});
  platform_.RouteForHost(Host("kvrp"), "PUT", "/v2/organizations/org-guid-2",
                         FakeResponse{201, "{}"});
  ZtResult result = Zt({"org-rename", "org-1", "renamed"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, "Renaming org org-1 to renamed as user@example.com...\nOK\n");
  // %3A is the encoded colon, so the look-up asks for name:org-1 in the targeted region only.
  EXPECT_EQ(Requests("GET", "/v2/organizations")[0].query, "q=name%3Aorg-1&region=us-south");
  auto put = Requests("PUT", "/v2/organizations/org-guid-1");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].query, "");
  EXPECT_EQ(nlohmann::json::parse(put[0].body), nlohmann::json({{"name", "renamed"}}));
  // The GUID must stay as it was: a rename changes only the name kept for the targeted org.
  EXPECT_EQ(TargetedOrg()["GUID"], "org-guid-1");
  EXPECT_EQ(TargetedOrg()["Name"], "renamed");

  // org-2 is not the targeted org, so its rename must leave the configuration alone. The expected
  // name is still "renamed" from the run above, which makes the order of the runs matter.
  ZtResult other = Zt({"org-rename", "org-2", "second"});
  EXPECT_EQ(other.exit_code, 0) << other.out << other.err;
  EXPECT_EQ(TargetedOrg()["Name"], "renamed");

  // The progress line comes before the look-up, so it is printed even for an org that does not
  // exist.
  ZtResult missing = Zt({"org-rename", "nope", "x"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Renaming org nope to x as user@example.com...\nFAILED\n"
            "Organization nope was not found.\n\n");
  // A missing new name is a usage error with exit code 2, apart from the 1 of a failed command.
  EXPECT_EQ(Zt({"org-rename", "org-1"}).exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::account
