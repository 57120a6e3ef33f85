#include "api/repositories/app_service_summary_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"

namespace zt::api::repositories {
namespace {

using testing::PlatformTest;
using zt::testing::FakeResponse;

class AppServiceSummaryRepositoryTest : public PlatformTest {
 protected:
  AppServiceSummaryRepositoryTest() {
    config_->SetUAAToken("bearer uaa-token");
    config_->SetSpaceFields({"space-1", "dev", false});
  }

  std::unique_ptr<clients::APIClient> cc_ = clients::NewCCAPIClient(*config_, *rest_);
  std::unique_ptr<AppServiceSummaryRepository> repo_ = NewAppServiceSummaryRepo(*config_, *cc_);
};

TEST_F(AppServiceSummaryRepositoryTest, ReadsTheTargetedSpacesAppsAndBindsInstancesByExactName) {
  testing::RouteSpaceSummary(platform_, Host("api"), "space-1", R"({
    "apps":[
      {"guid":"app-1","name":"web","instances":2,"running_instances":1,"memory":256,
       "disk_quota":1024,"state":"STARTED","urls":["web.example"],
       "routes":[{"guid":"r1","host":"web","domain":{"guid":"d1","name":"example"}}],
       "service_names":["db","db","cache"]},
      {"guid":"app-2","name":"worker","service_names":["DB","db"]}],
    "services":[
      {"guid":"s1","name":"db","bound_app_count":3,
       "last_operation":{"type":"create","state":"succeeded","description":"done"},
       "service_plan":{"name":"lite","guid":"p1",
                       "service":{"label":"pg","provider":"z","version":"9"}}},
      {"guid":"s2","name":"cache","bound_app_count":0},
      {"guid":"s3","name":"queue","bound_app_count":1}]})");

  auto summary = repo_->AppsServicesSummaries();
  ASSERT_TRUE(summary.has_value()) << summary.error().message();
  ASSERT_EQ(summary->Apps.size(), 2u);
  const api::models::ApplicationSummary& web = summary->Apps[0];
  EXPECT_EQ(web.TotalInstances, 2);
  EXPECT_EQ(web.RunningInstances, 1);
  EXPECT_EQ(web.MemoryInMB, 256);
  EXPECT_EQ(web.DiskInMB, 1024);
  EXPECT_EQ(web.Urls, std::vector<std::string>{"web.example"});
  ASSERT_EQ(web.Routes.size(), 1u);
  EXPECT_EQ(web.Routes[0].Domain.Name, "example");

  ASSERT_EQ(summary->Services.size(), 3u);
  const api::models::ServiceInstanceSummary& db = summary->Services[0];
  // Twice from "web", which lists it twice; once from "worker", whose "DB" does not count.
  EXPECT_EQ(db.BoundApps, (std::vector<std::string>{"web", "web", "worker"}));
  EXPECT_EQ(db.LastOperation.Description, "done");
  EXPECT_EQ(db.ServicePlan.ServiceOffering.Label, "pg");
  EXPECT_TRUE(summary->Services[1].BoundApps.empty());  // a count of 0 binds nothing
  EXPECT_TRUE(summary->Services[2].BoundApps.empty());  // no application names it

  auto request = platform_.LastRequest();
  EXPECT_EQ(request.path, "/v2/spaces/space-1/summary");
  EXPECT_EQ(request.Header("Authorization"), "bearer uaa-token");
}

TEST_F(AppServiceSummaryRepositoryTest, FailuresGiveTheErrorAndNothingElse) {
  struct Case {
    std::string name;
    FakeResponse reply;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"server error",
       {500, R"({"code":10001,"description":"broken"})"},
       "Error response from server. Status code: 500; description: 10001 broken."},
      {"html", {200, "<html>oops</html>", "text/html"}, "invalid character"},
      {"apps no list", {200, R"({"apps":{"a":1}})"}, "apps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.RouteForHost(Host("api"), "GET", "/v2/spaces/space-1/summary", c.reply);
    auto summary = repo_->AppsServicesSummaries();
    ASSERT_FALSE(summary.has_value());
    EXPECT_NE(summary.error().message().find(c.error), std::string::npos)
        << summary.error().message();
  }
}

TEST_F(AppServiceSummaryRepositoryTest, NoTargetedSpaceSendsNothing) {
  config_->SetSpaceFields({});
  auto summary = repo_->AppsServicesSummaries();
  ASSERT_FALSE(summary.has_value());
  EXPECT_EQ(summary.error().message(), "Cannot send the request: the space GUID is empty.");
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::api::repositories
