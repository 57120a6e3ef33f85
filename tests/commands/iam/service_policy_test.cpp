/*
 * Runs service-policy for one stored policy, as a table and with --json. The region holds a format
 * specifier and a placeholder, which both forms must print as they stand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServicePolicyTest, ShowsOnePolicyWithItsVersionOrAsJson) {
  // The last argument is the version, which the table shows as "5" with its quotes.
  store_.Add(ServicePolicies(),
             {{"id", "p-1"},
              {"roles", {PolicyRoleJson(kViewerCRN, "Viewer")}},
              {"resources", {{{"serviceName", "kms"}, {"region", "%s{{x}}"}}}}},
             5);
  runner_.AllowPlaceholderText();  // the server's region is echoed as it is
  auto shown = Zt({"service-policy", "robot", "p-1"});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  // Service Instance, Resource Type and Resource are not set in the policy, yet keep their rows
  // with an empty value.
  EXPECT_EQ(shown.out,
            "Getting policy p-1 of service ID robot under current account as user@example.com...\n"
            "OK\n"
            "                \n"
            "Policy ID:   p-1   \n"
            "Version:     \"5\"   \n"
            "Roles:       Viewer   \n"
            "Resources:                            \n"
            "             Service Name       kms      \n"
            "             Service Instance         \n"
            "             Region             %s{{x}}      \n"
            "             Resource Type            \n"
            "             Resource                 \n"
            "                \n"
            "                \n"
            "\n");
  auto json = Zt({"service-policy", "robot", "p-1", "--json"});
  EXPECT_EQ(json.exit_code, 0) << json.err;
  // The JSON is the policy as stored, on a single line, without the version. The progress and OK
  // lines still come before it, so the whole output does not parse as JSON.
  EXPECT_EQ(json.out,
            "Getting policy p-1 of service ID robot under current account as user@example.com...\n"
            "OK\n"
            "{\"id\":\"p-1\",\"roles\":[{\"id\":\"crn:v1:zantrel:public:iam::::role:Viewer\","
            "\"displayName\":\"Viewer\",\"description\":\"Viewer "
            "role\"}],\"resources\":[{\"serviceName\":\"kms\",\"region\":\"%s{{x}}\"}]}\n");
}

}  // namespace
}  // namespace zt::commands::iam::testing
