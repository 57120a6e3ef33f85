/*
 * Checks how the container-group matcher turns service replies into a resource, an empty optional
 * or an error. Match goes through the repository and the API client to a route on the fake
 * platform, so a test registers its routes before it calls Match.
 */
#include "commands/kit/container_group_matcher.h"

#include <gtest/gtest.h>

#include "api/clients/service_clients.h"
#include "api/models/container_group.h"
#include "api/repositories/container_group_repositories.h"
#include "api/support/platform_fixture.h"

namespace zt::commands::kit {
namespace {

// The container-group matcher over the real repository and the fake platform.
class ContainerGroupMatcherTest : public api::testing::PlatformTest {
 protected:
  ContainerGroupMatcherTest() {
    config_->SetUAAToken("bearer uaa");
    config_->SetSpaceFields({"space-guid", "dev", false});
  }
  void Route(const std::string& name, zt::testing::FakeResponse reply) {
    platform_.RouteForHost(Host("containers-api"), "GET", "/v2/containers/groups/" + name,
                           std::move(reply));
  }

  // These three are built in this order because each takes a reference to the one before, and they
  // are destroyed in reverse. They are also built before the constructor body sets the token and
  // the space.
  std::unique_ptr<api::clients::APIClient> containers_ =
      api::clients::NewContainerAPIClient(*config_, *rest_);
  std::unique_ptr<api::repositories::ContainerGroupRepository> groups_ =
      api::repositories::NewContainerGroupRepository(*containers_);
  std::unique_ptr<ResourceMatcher> matcher_ = NewContainerGroupMatcher(*groups_);
};

TEST_F(ContainerGroupMatcherTest, AGroupTheServiceInspectsIsFoundUnderTheGivenName) {
  // The reply spells the name "Web" but the query was "web", and the resource must carry the
  // spelling of the query.
  Route("web", {200, R"({"Id":"g-1","Name":"Web","Memory":128})"});
  Route("api", {404, R"({"code":"IC5001E","description":"not there"})"});
  auto found = matcher_->Match("web");
  ASSERT_TRUE(found.has_value()) << found.error().message();
  ASSERT_TRUE(found->has_value());
  EXPECT_EQ((*found)->Type, kContainerGroupResourceType);
  EXPECT_EQ((*found)->Name, "web");
  // any_cast throws on a different type, so this also checks what kind of object V holds.
  EXPECT_EQ(std::any_cast<api::models::ContainerGroupDetail>((*found)->V).Id, "g-1");

  // A 404 is an answer, not a failure: the outer result has a value and the optional inside is
  // empty.
  auto none = matcher_->Match("api");
  ASSERT_TRUE(none.has_value()) << none.error().message();
  EXPECT_FALSE(none->has_value());
}

TEST_F(ContainerGroupMatcherTest, AFailedQueryNamesTheGroup) {
  Route("web", {500, "down"});
  auto found = matcher_->Match("web");
  ASSERT_FALSE(found.has_value());
  EXPECT_EQ(found.error().message().rfind(
                "Attempt to query container group with name 'web' failed. Error: ", 0),
            0u)
      << found.error().message();
}

}  // namespace
}  // namespace zt::commands::kit
