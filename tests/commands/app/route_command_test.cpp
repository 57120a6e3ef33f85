// Route mapping end to end: the space summary and the container service on the fake
// platform, the fake recorder as the Cloud Foundry tool.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/app/app_fixture.h"
#include "support/fake_platform.h"

namespace zt::commands::app {
namespace {

using testing::Target;
using zt::testing::FakeResponse;
using zt::testing::ZtResult;

// Runs zt against a space that holds one application, My-App. A test turns a name into a container
// group by routing a reply for it, so the same command can be steered to the cf tool or to the
// container service.
class RouteMapTest : public testing::InstalledZtTest {
 protected:
  // The fake platform serves HTTPS under its own CA, so zt must be given that CA file before a
  // command runs. The summary spells the name 'My-App' while the tests type 'my-app', which shows
  // both that case is ignored and whose spelling is used afterwards.
  RouteMapTest() {
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    SetTarget(Target::kSpace, platform_.https_url("api"));
    platform_.RouteForHost("api.zt.localhost", "GET", "/v2/spaces/space-guid/summary",
                           FakeResponse{200, R"({"apps":[{"guid":"a-1","name":"My-App"}],
                                                 "services":[]})"});
  }
  void RouteGroup(const std::string& name, FakeResponse reply) {
    platform_.RouteForHost("containers-api.zt.localhost", "GET", "/v2/containers/groups/" + name,
                           std::move(reply));
  }
  // The guid g-1 is fixed in the path, so a group reply used with this helper has to carry that
  // Id.
  std::vector<zt::testing::RecordedRequest> GroupRouteRequests(const std::string& action) {
    return platform_.RequestsTo("POST", "/v2/containers/groups/g-1/" + action);
  }

  zt::testing::FakePlatform platform_;
};

TEST_F(RouteMapTest, AnApplicationsRouteGoesToTheToolWithTheHostAsGiven) {
  // The container service does not know the name, which leaves the space summary as the place
  // where it is found.
  RouteGroup("my-app", {404, R"({"code":"IC5001E","description":"not there"})"});
  struct Case {
    std::vector<std::string> typed;
    std::vector<std::string> tool;
    std::string result;
  };
  // Without -n the host is the application's name as the summary spells it, so 'my-app' gives
  // 'My-App.my-domain'. An empty -n means no host: the tool gets no -n at all and the route is the
  // bare domain. The network namespace gives the same result as app.
  const Case cases[] = {
      {{"app", "route-map", "my-app", "my-domain"},
       {"map-route", "My-App", "my-domain", "-n", "My-App"},
       "Route 'My-App.my-domain' was mapped to CF application 'My-App'."},
      {{"app", "route-map", "my-app", "my-domain", "-n", "www"},
       {"map-route", "My-App", "my-domain", "-n", "www"},
       "Route 'www.my-domain' was mapped to CF application 'My-App'."},
      {{"app", "route-map", "my-app", "my-domain", "-n", ""},
       {"map-route", "My-App", "my-domain"},
       "Route 'my-domain' was mapped to CF application 'My-App'."},
      {{"app", "route-unmap", "my-app", "my-domain"},
       {"unmap-route", "My-App", "my-domain", "-n", "My-App"},
       "Route 'My-App.my-domain' was unmapped from CF application 'My-App'."},
      {{"network", "route-map", "my-app", "my-domain"},
       {"map-route", "My-App", "my-domain", "-n", "My-App"},
       "Route 'My-App.my-domain' was mapped to CF application 'My-App'."},
  };
  std::size_t runs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed[1] + " " + std::to_string(c.typed.size()));
    ZtResult result = Zt(c.typed);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    // ToolRuns still holds the runs of the earlier cases, so the count must grow by exactly one
    // per case and the newest run is the last.
    auto tool_runs = ToolRuns();
    ASSERT_EQ(tool_runs.size(), ++runs);
    EXPECT_EQ(tool_runs.back(), nlohmann::json(c.tool));
    // The result comes after the tool's announcement, with no "OK".
    auto invoking = result.out.find("Invoking 'cf ");
    auto done = result.out.find(c.result);
    ASSERT_NE(done, std::string::npos) << result.out;
    // A missing announcement fails here too: find then gives npos, the largest value, which is not
    // less than the position of the result.
    EXPECT_LT(invoking, done);
    EXPECT_EQ(result.out.find("OK\n"), std::string::npos) << result.out;
  }
}

TEST_F(RouteMapTest, AContainerGroupsRouteGoesToTheContainerService) {
  // The space summary has no 'web', so the name can only resolve to this group, and its Id g-1 is
  // what the two POST paths below are built from.
  RouteGroup("web", {200, R"({"Id":"g-1","Name":"web","Memory":128})"});
  platform_.RouteForHost("containers-api.zt.localhost", "POST",
                         "/v2/containers/groups/g-1/maproute", FakeResponse{200, "{}"});
  platform_.RouteForHost("containers-api.zt.localhost", "POST",
                         "/v2/containers/groups/g-1/unmaproute", FakeResponse{200, "{}"});

  ZtResult mapped = Zt({"app", "route-map", "web", "my-domain", "-n", ""});
  ASSERT_EQ(mapped.exit_code, 0) << mapped.out << mapped.err;
  EXPECT_NE(mapped.out.find("Mapping route 'my-domain' to container group 'web'...\nOK\n\n"
                            "Route 'my-domain' was mapped to container group 'web'.\n"),
            std::string::npos)
      << mapped.out;
  auto requests = GroupRouteRequests("maproute");
  ASSERT_EQ(requests.size(), 1u);
  auto body = nlohmann::json::parse(requests[0].body);
  // The fallback '?' tells an absent field from an empty one: an empty -n must still send host, as
  // an empty string.
  EXPECT_EQ(body.value("domain", "?"), "my-domain") << requests[0].body;
  EXPECT_EQ(body.value("host", "?"), "") << requests[0].body;

  // With no -n the host falls back to the group's name, 'web'.
  ZtResult unmapped = Zt({"app", "route-unmap", "web", "my-domain"});
  ASSERT_EQ(unmapped.exit_code, 0) << unmapped.out << unmapped.err;
  requests = GroupRouteRequests("unmaproute");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(requests[0].body).value("host", "?"), "web");
  EXPECT_TRUE(ToolRuns().empty());
}

TEST_F(RouteMapTest, ANameNeitherMatcherFindsFailsAndSendsNothing) {
  // The summary lists only My-App and the group lookup gives 404, so both lookups come back
  // without a match.
  RouteGroup("nothing", {404, R"({"code":"IC5001E","description":"not there"})"});
  ZtResult result = Zt({"app", "route-map", "nothing", "my-domain"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("No resource of supported type with name 'nothing' was found."),
            std::string::npos)
      << result.out;
  EXPECT_TRUE(ToolRuns().empty());
  // A missing domain is a usage error with exit code 2, apart from the 1 of a failed lookup.
  EXPECT_EQ(Zt({"app", "route-map", "only-one"}).exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::app
