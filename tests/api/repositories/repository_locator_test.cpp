/*
 * Checks that the locator hands out one working repository per getter, each talking to the right
 * host, and that repositories follow later changes of the configuration. The main test routes
 * replies for all the services first, then runs a table of getters, calling one cheap operation on
 * each repository and looking at the host that got the last request. A separate table covers
 * GetFullURL, which joins a base URL and a path.
 */
#include "api/repositories/repository_locator.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/clients/api_client.h"
#include "api/repositories/account_repository.h"
#include "api/repositories/app_service_summary_repository.h"
#include "api/repositories/cc_info_repository.h"
#include "api/repositories/cli_info_repository.h"
#include "api/repositories/domain_repository.h"
#include "api/repositories/kvrp_info_repository.h"
#include "api/repositories/login_repository.h"
#include "api/repositories/org_repository.h"
#include "api/repositories/plugin_list_repository.h"
#include "api/repositories/quota_repository.h"
#include "api/repositories/region_repository.h"
#include "api/repositories/resource_catalog_repository.h"
#include "api/repositories/resource_group_repository.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_instance_repository.h"
#include "api/repositories/service_key_repository.h"
#include "api/repositories/space_repository.h"
#include "api/repositories/user_repository.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "sdk/authentication/uaa_repository.h"

namespace zt::api::repositories {
namespace {

using testing::PlatformTest;
using testing::ScopedEnv;
using zt::testing::FakeResponse;

// Sets up the configuration that the repositories read when they are used. The fixture's member
// initialisers run before the constructor body, so the locator already exists when the token, the
// space and the CLI info endpoint are set.
class RepositoryLocatorTest : public PlatformTest {
 protected:
  RepositoryLocatorTest() {
    config_->SetUAAToken("bearer uaa-token");
    // The summary call takes no space argument; it has to find space-1 here, and the route below
    // serves that space alone.
    config_->SetSpaceFields({"space-1", "dev", false});
    // This endpoint is a full URL including its path, so the request goes to /info with nothing
    // appended.
    config_->SetCLIInfoEndpoint(Url("clis") + "/info");
  }

  // Keeps a KVRP_ENDPOINT from the surrounding environment out of the test. It is declared before
  // locator_, so it is in force while the locator is built and until after it is destroyed.
  ScopedEnv kvrp_env_{"KVRP_ENDPOINT", std::nullopt};
  std::unique_ptr<RepositoryLocator> locator_ = NewRepositoryLocator(*config_, *rest_);
};

TEST_F(RepositoryLocatorTest, EveryGetterGivesOneUsableRepository) {
  // The replies need just enough content for one successful call. Empty listings do for operations
  // that list, while lookups that treat a missing name as an error need a matching entry.
  testing::RouteCCInfo(platform_, Host("api"), R"({"api_version":"2.75.0"})");
  testing::RouteKVRPInfo(platform_, Host("kvrp"), "us-south", "", "");
  testing::RouteRegions(platform_, Host("kvrp"), {"us-south"});
  testing::RouteSpaceSummary(platform_, Host("api"), "space-1", R"({"apps":[],"services":[]})");
  platform_.RouteForHost(Host("clis"), "GET", "/info", FakeResponse{200, "{}"});
  platform_.RouteForHost(Host("repo"), "GET", "/zt/list", FakeResponse{200, R"({"plugins":[]})"});
  platform_.ServeUaaTokens();
  platform_.RouteForHost(Host("resource-controller"), "GET", "/v1/resource_instances",
                         FakeResponse{200, R"({"resources":[]})"});
  for (const char* path : {"/v1/resource_aliases", "/v1/resource_bindings", "/v1/resource_keys"}) {
    platform_.RouteForHost(Host("resource-controller"), "GET", path,
                           FakeResponse{200, R"({"resources":[]})"});
  }
  // An empty catalog is enough, because GetServiceID answers an unknown name with an empty ID and
  // not with an error.
  platform_.RouteForHost(Host("resource-catalog"), "GET", "/api/v1",
                         FakeResponse{200, R"({"resources":[]})"});
  testing::RouteCFListing(platform_, Host("api"), "/v2/shared_domains", {});
  testing::RoutePagedListing(platform_, testing::PageLayout::kNextURL, "/v1/accounts", {}, 1);
  testing::RouteLoginPrompts(platform_, Host("login"), {}, "");
  testing::RouteIAMDiscovery(platform_, Host("iam"), {{"token_endpoint", Url("iam") + "/t"}});
  testing::RouteResourceGroups(platform_, {});
  testing::RouteQuotaDefinitions(platform_, {});
  // InspectByName looks for the organization dev, so the listing must hold it for the call to
  // succeed.
  testing::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations",
                          {testing::OrgResource("o1", "dev", "us-south")});
  // GetQuotaByName fails when no quota carries the name, so free has to be listed.
  testing::RouteCFListing(platform_, Host("kvrp"), "/v2/quota_definitions",
                          {testing::QuotaResource("q1", "free")});
  // No spaces are served, yet FindByNameInOrg below has to succeed: a space that does not exist is
  // a valid answer there, not an error.
  testing::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/o1/spaces", {});
  testing::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/o1/users", {});

  // One row of the table. The address is returned as const void* because the getters give
  // unrelated types, and use runs a single operation and reports whether it succeeded.
  struct Getter {
    std::string name;
    std::function<const void*()> get;
    std::function<bool()> use;
    std::string host;  // where its request went
  };
  RepositoryLocator& l = *locator_;
  // When a getter is added to the locator, add its row here together with a route for the request
  // it makes; otherwise the new repository goes unchecked. The lambdas call the getter afresh each
  // time instead of holding a reference.
  const std::vector<Getter> getters = {
      {"AccountRepository", [&] { return &l.AccountRepository(); },
       [&] { return l.AccountRepository().V1Accounts().has_value(); }, "accountmanagement"},
      {"AppServiceSummaryRepository", [&] { return &l.AppServiceSummaryRepository(); },
       [&] { return l.AppServiceSummaryRepository().AppsServicesSummaries().has_value(); }, "api"},
      {"CCInfoRepository", [&] { return &l.CCInfoRepository(); },
       [&] { return l.CCInfoRepository().GetCCInfo().has_value(); }, "api"},
      {"CLIInfoRepository", [&] { return &l.CLIInfoRepository(); },
       [&] { return l.CLIInfoRepository().GetCLIInfo().has_value(); }, "clis"},
      {"DomainRepository", [&] { return &l.DomainRepository(); },
       [&] { return l.DomainRepository().ListSharedDomains().has_value(); }, "api"},
      {"IAMRepositoryFactory", [&] { return &l.IAMRepositoryFactory(); },
       [&] { return l.IAMRepositoryFactory().CreateIAMRepository(Url("iam"), false).has_value(); },
       "iam"},
      {"LoginRepository", [&] { return &l.LoginRepository(); },
       [&] { return l.LoginRepository().GetLoginPromptsAndSaveUAAServerURL().has_value(); },
       "login"},
      {"KVRPInfoRepository", [&] { return &l.KVRPInfoRepository(); },
       [&] { return l.KVRPInfoRepository().GetKVRPInfo().has_value(); }, "kvrp"},
      {"OrgRepository", [&] { return &l.OrgRepository(); },
       [&] { return l.OrgRepository().InspectByName("dev", "").has_value(); }, "kvrp"},
      {"PluginRepository", [&] { return &l.PluginRepository(); },
       [&] { return l.PluginRepository().Plugins(Url("repo")).has_value(); }, "repo"},
      {"QuotaDefinitionRepository", [&] { return &l.QuotaDefinitionRepository(); },
       [&] { return l.QuotaDefinitionRepository().List().has_value(); }, "resource-manager"},
      {"QuotaRepository", [&] { return &l.QuotaRepository(); },
       [&] { return l.QuotaRepository().GetQuotaByName("free", "").has_value(); }, "kvrp"},
      {"RegionRepository", [&] { return &l.RegionRepository(); },
       [&] { return l.RegionRepository().Regions().has_value(); }, "kvrp"},
      {"ResourceCatalogRepository", [&] { return &l.ResourceCatalogRepository(); },
       [&] { return l.ResourceCatalogRepository().GetServiceID("db").has_value(); },
       "resource-catalog"},
      {"ResourceGroupRepository", [&] { return &l.ResourceGroupRepository(); },
       [&] { return l.ResourceGroupRepository().List(std::nullopt).has_value(); },
       "resource-manager"},
      {"ServiceAliasRepository", [&] { return &l.ServiceAliasRepository(); },
       [&] { return l.ServiceAliasRepository().Aliases(std::nullopt).has_value(); },
       "resource-controller"},
      {"ServiceBindingRepository", [&] { return &l.ServiceBindingRepository(); },
       [&] {
         // The filter accepts every binding, so the result depends on the request alone.
         return l.ServiceBindingRepository()
             .ListBindings([](const auto&) { return true; })
             .has_value();
       },
       "resource-controller"},
      {"ServiceInstanceRepository", [&] { return &l.ServiceInstanceRepository(); },
       [&] { return l.ServiceInstanceRepository().ListInstances({}).has_value(); },
       "resource-controller"},
      {"ServiceKeyRepository", [&] { return &l.ServiceKeyRepository(); },
       [&] { return l.ServiceKeyRepository().GetKeys("").has_value(); }, "resource-controller"},
      {"SpaceRepository", [&] { return &l.SpaceRepository(); },
       [&] { return l.SpaceRepository().FindByNameInOrg("o1", "x", "").has_value(); }, "kvrp"},
      {"UserRepository", [&] { return &l.UserRepository(); },
       [&] { return l.UserRepository().GetOrgUsers("o1", "").has_value(); }, "kvrp"},
      {"UAARepository", [&] { return &l.UAARepository(); },
       [&] {
         // The password login is expected at the login host, where the login prompts are read too.
         return l.UAARepository()
             .AuthenticatePassword("user@example.com", "secret-password")
             .has_value();
       },
       "login"},
  };
  for (const Getter& getter : getters) {
    SCOPED_TRACE(getter.name);
    // Two calls must give the same address: the locator keeps the repository and does not build a
    // new one per call.
    EXPECT_EQ(getter.get(), getter.get());
    // Without this, a use that sent nothing could pass on the request left by the row before it.
    platform_.ClearRequests();
    EXPECT_TRUE(getter.use());
    // Just the last request is compared, so an operation may send others before it.
    EXPECT_EQ(platform_.LastRequest().host, Host(getter.host));
  }
}

TEST_F(RepositoryLocatorTest, RepositoriesFollowAChangedAPIEndpoint) {
  // The reference is taken before the endpoint changes and used again afterwards, which is how a
  // caller holding on to a repository would see the change.
  CCInfoRepository& repo = locator_->CCInfoRepository();
  testing::RouteCCInfo(platform_, Host("api"), R"({"api_version":"old"})");
  testing::RouteCCInfo(platform_, Host("api2"), R"({"api_version":"new"})");
  // This first call makes the repository use the old endpoint once, so that an address remembered
  // from it would show up in the second call.
  ASSERT_EQ(repo.GetCCInfo().value().APIVersion, "old");
  config_->SetAPIEndpoint(Url("api2"));
  auto info = repo.GetCCInfo();
  ASSERT_TRUE(info.has_value()) << info.error().message();
  EXPECT_EQ(info->APIVersion, "new");
  EXPECT_EQ(platform_.LastRequest().host, Host("api2"));
}

TEST(GetFullURLTest, CleansThePathOnlyBehindABaseURL) {
  struct Case {
    std::string base, path, url;
  };
  // With an empty base the path comes back untouched, double slashes included. Behind a base,
  // /v1//a/./b/../c?q=1 is cleaned step by step: the double slash shrinks to one, '.' disappears,
  // b/.. cancels out and the query stays, which leaves /v1/a/c?q=1. A trailing slash is cut, a
  // missing leading one is added, and an empty path becomes a single slash.
  const std::vector<Case> cases = {
      {"", "a//b", "a//b"},
      {"", "", ""},
      {"https://x.example", "v1/groups/", "https://x.example/v1/groups"},
      {"https://x.example", "", "https://x.example/"},
      {"https://x.example", "/v1//a/./b/../c?q=1", "https://x.example/v1/a/c?q=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base + " + " + c.path);
    EXPECT_EQ(clients::GetFullURL(c.base, c.path), c.url);
  }
}

}  // namespace
}  // namespace zt::api::repositories
