/*
 * Covers domain lookups and listings through the cloud controller client, with a fake platform
 * serving paged listings. Shared domains come from one global path, private ones from a path
 * holding the targeted organization's GUID. The tests then look at the parsed domains, the number
 * of requests and the exact query text.
 */
#include "api/repositories/domain_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"

namespace zt::api::repositories {
namespace {

using testing::DomainResource;
using testing::PlatformTest;
using testing::RouteCFListing;
using zt::testing::FakeResponse;

class DomainRepositoryTest : public PlatformTest {
 protected:
  DomainRepositoryTest() {
    config_->SetUAAToken("bearer uaa-token");
    config_->SetOrganizationFields({"org-1", "dev", {}});
  }

  // Built before repo_, which takes the client by dereferencing this pointer.
  std::unique_ptr<clients::APIClient> cc_ = clients::NewCCAPIClient(*config_, *rest_);
  std::unique_ptr<DomainRepository> repo_ = NewDomainRepository(*config_, *cc_);
};

TEST_F(DomainRepositoryTest, LookupsReadEveryPageThenTakeTheFirst) {
  // The final 1 is the page size, so three domains of the same name fill three pages.
  RouteCFListing(platform_, Host("api"), "/v2/shared_domains",
                 {DomainResource("d1", "apps.example"), DomainResource("d2", "apps.example"),
                  DomainResource("d3", "apps.example")},
                 1);
  auto domain = repo_->SharedDomainByName("apps.example");
  ASSERT_TRUE(domain.has_value() && domain->has_value()) << domain.error().message();
  EXPECT_EQ((*domain)->Guid, "d1");
  EXPECT_TRUE((*domain)->Shared);
  // The lookup returns d1 from the first page but still reads the other two, hence three requests.
  EXPECT_EQ(platform_.RequestCount(), 3u);
  EXPECT_EQ(platform_.Requests()[0].query, "q=name:apps.example");

  auto all = repo_->ListSharedDomains();
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->size(), 3u);
  // Page numbers count from zero: with one domain a page, the third page is page=2.
  EXPECT_EQ(platform_.LastRequest().query, "page=2");

  auto none = repo_->SharedDomainByName("other.example");
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->has_value());
}

TEST_F(DomainRepositoryTest, PrivateDomainsAreThoseOfTheTargetedOrganization) {
  RouteCFListing(platform_, Host("api"), "/v2/organizations/org-1/private_domains",
                 {DomainResource("p1", "mine.example", "org-1")});
  auto domain = repo_->PrivateDomainByNameOfCurrentOrg("mine.example");
  ASSERT_TRUE(domain.has_value() && domain->has_value()) << domain.error().message();
  EXPECT_EQ((*domain)->OwningOrganizationGuid, "org-1");
  EXPECT_FALSE((*domain)->Shared);
  EXPECT_EQ(platform_.LastRequest().Header("Authorization"), "bearer uaa-token");

  // With no organization targeted there is no GUID for the path, so the lookup must fail before
  // anything is sent. The recorded requests are cleared first, or the earlier lookup would spoil
  // the zero count.
  config_->SetOrganizationFields({});
  platform_.ClearRequests();
  EXPECT_FALSE(repo_->PrivateDomainByNameOfCurrentOrg("mine.example").has_value());
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(DomainRepositoryTest, TheNameCannotAddQueryKeys) {
  RouteCFListing(platform_, Host("api"), "/v2/shared_domains", {});
  ASSERT_TRUE(repo_->SharedDomainByName("a b&region=x#y").has_value());
  auto request = platform_.LastRequest();
  // The space becomes +, & becomes %26, = becomes %3D and # becomes %23, while the colon after
  // "name" stays as it is. A raw & would start a second query key and a raw # would cut the query
  // off.
  EXPECT_EQ(request.query, "q=name:a+b%26region%3Dx%23y");
  EXPECT_EQ(request.Query("q"), "name:a b&region=x#y");
}

TEST_F(DomainRepositoryTest, AnErrorGivesNoDomains) {
  platform_.RouteForHost(Host("api"), "GET", "/v2/shared_domains",
                         FakeResponse{500, R"({"code":1,"description":"down"})"});
  auto all = repo_->ListSharedDomains();
  ASSERT_FALSE(all.has_value());
  // The controller's numeric code and its description are joined, so code 1 and "down" read "1
  // down".
  EXPECT_EQ(all.error().message(),
            "Error response from server. Status code: 500; description: 1 down.");
  // A server failure must come back as an error, not as the empty result that means no such
  // domain.
  EXPECT_FALSE(repo_->SharedDomainByName("x").has_value());
}

}  // namespace
}  // namespace zt::api::repositories
