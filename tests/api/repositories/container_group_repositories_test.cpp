/*
 * Runs the container group and route repositories against a fake platform. Each test registers
 * canned replies by host, method and path, calls a repository, then checks the parsed result or
 * the last request the platform recorded. Both repositories share one API client, so they also
 * share its host, token and targeted space.
 */
#include "api/repositories/container_group_repositories.h"

#include <gtest/gtest.h>

#include <string>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "runtime/error_kinds/errors.h"

namespace zt::api::repositories {
namespace {

using testing::PlatformTest;
using zt::testing::FakeResponse;

class ContainerRepositoriesTest : public PlatformTest {
 protected:
  // This body runs after the member initializers below, so the client already exists when the
  // token and space are set. The "s-1" header checked later shows that the client still picks them
  // up.
  ContainerRepositoriesTest() {
    config_->SetUAAToken("bearer uaa-token");
    config_->SetSpaceFields({"s-1", "dev"});
  }

  // Must stay ahead of groups_ and routes_: members are built in declaration order, and both
  // initializers dereference this pointer.
  std::unique_ptr<clients::APIClient> containers_ =
      clients::NewContainerAPIClient(*config_, *rest_);
  std::unique_ptr<ContainerGroupRepository> groups_ = NewContainerGroupRepository(*containers_);
  std::unique_ptr<ContainerGroupRouteRepository> routes_ =
      NewContainerGroupRouteRepository(*containers_);
  const std::string host_ = Host("containers-api");
};

TEST_F(ContainerRepositoriesTest, ListAndInspectGroups) {
  platform_.RouteForHost(
      host_, "GET", "/v2/containers/groups",
      FakeResponse{200, R"([{"Id":"g1","Name":"web","Port":8080,"Routes":["w.example"]}])"});
  platform_.RouteForHost(host_, "GET", "/v2/containers/groups/web", FakeResponse{200, R"({
    "Id":"g1","Name":"web","Memory":256,"NumberInstances":{"CurrentSize":2,"Desired":2,"Min":1,"Max":3}})"});
  platform_.RouteForHost(host_, "GET", "/v2/containers/groups/gone", FakeResponse{404, "{}"});

  auto groups = groups_->ContainerGroups();
  ASSERT_TRUE(groups.has_value()) << groups.error().message();
  ASSERT_EQ(groups->size(), 1u);
  EXPECT_EQ((*groups)[0].Port, 8080);
  EXPECT_EQ(platform_.LastRequest().Header("X-Auth-Project-Id"), "s-1");

  // The result has two layers: the outer one says whether the call worked, the inner one whether
  // the group exists.
  auto web = groups_->InspectContainerGroup("web");
  ASSERT_TRUE(web.has_value() && web->has_value());
  EXPECT_EQ((*web)->MemoryInMB, 256);
  EXPECT_EQ((*web)->NumberInstances.Max, 3);

  // A 404 on inspection is not an error. The outer layer succeeds and the inner one is empty.
  auto gone = groups_->InspectContainerGroup("gone");
  ASSERT_TRUE(gone.has_value());
  EXPECT_FALSE(gone->has_value());
}

TEST_F(ContainerRepositoriesTest, UpdatesAndRoutesOfAMissingGroupAreNotFound) {
  // The wildcards catch each method and suffix used on this group: the PATCH itself, /maproute and
  // /unmaproute.
  platform_.RouteForHost(host_, "*", "/v2/containers/groups/gone*", FakeResponse{404, "{}"});
  platform_.RouteForHost(host_, "PATCH", "/v2/containers/groups/web", FakeResponse{200, "{}"});
  platform_.RouteForHost(host_, "POST", "/v2/containers/groups/web/maproute",
                         FakeResponse{200, "{}"});

  api::models::ContainerGroupOptions options;
  ASSERT_TRUE(groups_->UpdateContainerGroup("web", options).has_value());
  // Default options send only the instance counts, all zero; unset fields such as the memory are
  // left out of the body.
  EXPECT_EQ(platform_.LastRequest().body,
            R"({"NumberInstances":{"CurrentSize":0,"Desired":0,"Min":0,"Max":0}})");
  ASSERT_TRUE(routes_->MapRoute("web", "a.example", "www").has_value());
  EXPECT_EQ(platform_.LastRequest().body, R"({"domain":"a.example","host":"www"})");

  // Unlike inspection, these three turn a 404 into a not-found error, and it names the group,
  // never the route.
  for (const char* op : {"update", "map", "unmap"}) {
    SCOPED_TRACE(op);
    Status status = std::string(op) == "update" ? groups_->UpdateContainerGroup("gone", options)
                    : std::string(op) == "map"  ? routes_->MapRoute("gone", "a.example", "www")
                                                : routes_->UnmapRoute("gone", "a.example", "www");
    ASSERT_FALSE(status.has_value());
    EXPECT_TRUE(status.error().Is(ErrorKind::kModelNotFound));
    EXPECT_EQ(status.error().message(), "Container group gone was not found.");
  }
  // The loop ends with "unmap", so the last recorded path is the one for removing a route.
  EXPECT_EQ(platform_.LastRequest().path, "/v2/containers/groups/gone/unmaproute");
}

TEST_F(ContainerRepositoriesTest, TheGroupNameIsOnePathSegment) {
  // A 404 is enough here, since inspection reports it as success and only the path sent matters.
  platform_.RouteForHost(host_, "GET", "*", FakeResponse{404, "{}"});
  // Bare dots would be a parent-directory segment that URL handling may collapse, so they go out
  // as %2E%2E.
  ASSERT_TRUE(groups_->InspectContainerGroup("..").has_value());
  EXPECT_EQ(platform_.LastRequest().path, "/v2/containers/groups/%2E%2E");
  // With a raw slash this name would address the maproute path of group "a".
  ASSERT_TRUE(groups_->InspectContainerGroup("a/maproute").has_value());
  EXPECT_EQ(platform_.LastRequest().path, "/v2/containers/groups/a%2Fmaproute");
}

}  // namespace
}  // namespace zt::api::repositories
