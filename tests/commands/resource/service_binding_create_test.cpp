/*
 * Runs service-binding-create against the fake platform and checks the output, the exit code and
 * the JSON posted to /v1/resource_bindings. The first test follows successful bindings and the
 * choice of a service ID; the second makes an early check fail and shows that later steps are not
 * reached. Body() reads the latest POST, so it has to be checked before another command posts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "api/support/iam_service_fixture.h"
#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_binding_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceBindingsTest, CreatesTheBindingWithTheRoleAndTheServiceID) {
  // MYAPP matches MyApp in any letter case, which gives app-1. Two service IDs are called robot,
  // so the input 2 picks the second, s-2.
  auto result = Zt({"service-binding-create", "myalias", "MYAPP", "Writer", "-p",
                    R"({"role_crn":"mine","n":10})", "--service-id-name", "robot"},
                   "2\n");
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out.rfind("Binding service alias myalias to app MYAPP in space dev...\n", 0),
            0u);
  EXPECT_EQ(result.out.substr(result.out.size() - 36), "OK\nService binding b-9 was created.\n");
  // The role from the command line replaces the role_crn typed in the parameters, while n is kept.
  EXPECT_EQ(Body(), std::string(R"({"source_crn":")") + kAliasCrn + R"(","target_crn":")" +
                        AppCrn("app-1") + R"(","parameters":{"n":10,"role_crn":")" + kWriterCrn +
                        R"(","serviceid_crn":"crn:v1:zantrel:public:iam-identity::a/acct-1::)"
                        R"(serviceid:s-2"}})");

  auto plain = Zt({"service-binding-create", "MyAlias", "web", "Writer", "-p", "null"});
  EXPECT_EQ(plain.exit_code, 0) << plain.out;
  EXPECT_EQ(Body(), std::string(R"({"source_crn":")") + kAliasCrn + R"(","target_crn":")" +
                        AppCrn("app-3") + R"(","parameters":{"role_crn":")" + kWriterCrn +
                        R"("}})");

  // With -f there is no question to settle the two robots, so the command fails instead of picking
  // one.
  auto forced = Zt(
      {"service-binding-create", "MyAlias", "web", "Writer", "--service-id-name", "robot", "-f"});
  EXPECT_EQ(forced.exit_code, 1);
  EXPECT_NE(forced.out.find("FAILED\nMultiple service IDs found for service name robot\n"),
            std::string::npos);
}

TEST_F(ServiceBindingsTest, TheRoleIsCheckedBeforeBindabilityAndBindabilityBeforeTheApp) {
  // Replaces the fixture's bindable service, so that a valid role gets as far as the bindability
  // check.
  platform_.Route("GET", "/api/v1/svc-1",
                  FakeResponse{200, R"({"id":"svc-1","name":"cloud-db","kind":"service",)"
                                    R"("metadata":{"service":{"bindable":false}}})"});
  struct Case {
    std::string role;
    std::string error;
  } cases[] = {
      {"writer", "Role writer was not found. Valid roles are Writer."},
      {"Writer",
       "Cannot create binding for alias myalias. Service cloud-db doesn't support binding."},
  };
  for (const Case& c : cases) {
    // The app does not exist in either case, yet the error names the role or the service, because
    // those are checked first.
    auto result = Zt({"service-binding-create", "myalias", "no-such-app", c.role});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.out.find("FAILED\n" + c.error + "\n"), std::string::npos) << result.out;
  }
  EXPECT_TRUE(Requests("GET", "/v2/spaces/space-1/summary").empty());
  auto missing = Zt({"service-binding-create", "nothing", "web", "Writer"});
  EXPECT_NE(missing.out.find("FAILED\nCould not get service alias 'nothing'.\nService alias "
                             "nothing was not found.\n"),
            std::string::npos)
      << missing.out;
  EXPECT_EQ(Body(), "");
}

}  // namespace
}  // namespace zt::commands::resource::testing
