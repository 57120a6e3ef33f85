/*
 * Calls three small helpers directly, without running zt or the fake platform: the names of roles,
 * the removal of an environment prefix from a location, and the choice of an instance's location,
 * which uses that removal only for a CRN.
 */
#include "commands/resource/resource_kit.h"

#include <gtest/gtest.h>

namespace zt::commands::resource {
namespace {

TEST(ResourceKit, RoleNamesAreTheFourKnownOnes) {
  EXPECT_EQ(Name(Role::kViewer).value(), "Viewer");
  EXPECT_EQ(Name(Role::kEditor).value(), "Editor");
  EXPECT_EQ(Name(Role::kAdministrator).value(), "Administrator");
  // The casts make values that are no named role. They must give an error that carries the number,
  // not an empty name.
  for (int value : {0, 5}) {
    auto name = Name(static_cast<Role>(value));
    ASSERT_FALSE(name.has_value());
    EXPECT_EQ(name.error().message(), "unrecognized role: " + std::to_string(value));
  }
}

TEST(ResourceKit, TrimsOneEnvironmentPrefixCaseSensitively) {
  // Only the first prefix goes, so "zantrel-staging-x" keeps its "staging-", and a text that is
  // nothing but a prefix becomes empty.
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"zantrel-us-south", "us-south"},         {"staging-eu-gb", "eu-gb"},
      {"zantrel-staging-x", "staging-x"},       {"zantrel-", ""},
      {"Zantrel-us-south", "Zantrel-us-south"}, {"us-south", "us-south"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TrimLocationPrefix(c.text), c.want);
  }
}

TEST(ResourceKit, TheLocationFallsBackToTheRegionIdUnchanged) {
  api::models::resource::ServiceInstance instance;
  instance.RegionId = "zantrel-us-south";
  // Without a CRN the region id is returned with its prefix. Once a CRN is set, its resource takes
  // precedence and is trimmed, so "staging-eu-gb" becomes "eu-gb".
  EXPECT_EQ(GetInstanceLocation(instance), "zantrel-us-south");
  instance.TargetCrn = sdk::crn::CRN{.Resource = "staging-eu-gb"};
  EXPECT_EQ(GetInstanceLocation(instance), "eu-gb");
}

}  // namespace
}  // namespace zt::commands::resource
