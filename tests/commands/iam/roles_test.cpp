/*
 * Checks zt roles against a fake roles endpoint that answers by whether a query is present, once
 * with an empty service name and once without the flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_id_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(IAMCommandTest, RolesOfAServiceEvenWithAnEmptyNameOrTheSystemRoles) {
  platform_.RouteForHost(Host("iam"), "GET", "/acms/v1/roles", [](const RecordedRequest& request) {
    if (request.query.empty()) {
      return FakeResponse{
          200,
          R"({"systemDefinedRoles":[{"crn":"crn:v1:zantrel:public:iam::::role:Viewer","displayName":"Viewer","description":"reads"}]})"};
    }
    return FakeResponse{200, R"({"supportedRoles":[]})"};
  });
  // An empty value still counts as a given --service: zt sends "serviceName=" and asks for that
  // service's roles instead of the system roles, and the message has two blanks where the name
  // would stand.
  auto none = Zt({"roles", "--service", ""});
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out, "Getting roles of  as user@example.com...\nOK\nNo roles was found.\n");
  EXPECT_EQ(platform_.LastRequest().query, "serviceName=");

  auto system = Zt({"roles"});
  EXPECT_EQ(system.out,
            "Getting system defined roles as user@example.com...\nOK\n\n"
            "Name     ID                                         Description   \n"
            "Viewer   crn:v1:zantrel:public:iam::::role:Viewer   reads   \n");
}

}  // namespace
}  // namespace zt::commands::iam::testing
