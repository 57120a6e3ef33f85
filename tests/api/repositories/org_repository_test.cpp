/*
 * Exercises the organization repository, which talks to the kvrp host. A table first pins down the
 * exact request of the operations, then separate tests cover paging, regions, not-found handling
 * and arguments refused before sending. Lookups and inspections are built on listings, so the
 * tests keep apart a listing that succeeded without a match and one that failed. Inspection also
 * goes on to list the spaces of each organization it found.
 */
#include "api/repositories/org_repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/support/proxy_repository_test.h"
#include "runtime/error_kinds/errors.h"
#include "support/request_check.h"

namespace zt::api::repositories {
namespace {

using testing::OrgResource;
using testing::RouteCFListing;
using testing::SpaceResource;
using zt::testing::FakeResponse;

// The base fixture supplies the kvrp client along with ListingFailures and Undo, which the failure
// loop further down uses.
class OrgRepositoryTest : public testing::ProxyRepositoryTest {
 protected:
  std::unique_ptr<OrgRepository> repo_ = NewOrgRepository(*config_, *kvrp_);
};

// Returning true asks for the next organization; false ends the walk.
const OrgCallback kAll = [](const api::models::OrganizationFields&) { return true; };

TEST_F(OrgRepositoryTest, SendsEachOperationsExactRequest) {
  struct Case {
    std::string name;
    // The calls discard their results, because this test looks only at what was sent and routes no
    // replies of its own.
    std::function<void(OrgRepository&)> call;
    std::string method, path, query, body;
  };
  // An empty region is normally left out of the query, but GetOrg sends it as "region=". The
  // all-regions calls send region=all. The name filter is escaped whole, colons included, so "a
  // b:c&d" becomes name%3Aa+b%3Ac%26d. GUIDs are escaped as one path segment: "g/1" gives g%2F1
  // and ".." gives %2E%2E. Delete states recursive even when it is false, and Rename escapes
  // quotes in its JSON body.
  const std::vector<Case> cases = {
      {"Create", [](OrgRepository& r) { (void)r.Create("my org"); }, "POST", "/v2/organizations",
       "", R"({"name":"my org"})"},
      {"Delete", [](OrgRepository& r) { (void)r.Delete("g1", false, ""); }, "DELETE",
       "/v2/organizations/g1", "recursive=false", ""},
      {"Delete recursive in a region",
       [](OrgRepository& r) { (void)r.Delete("g1", true, "eu-gb"); }, "DELETE",
       "/v2/organizations/g1", "recursive=true&region=eu-gb", ""},
      {"FindByName", [](OrgRepository& r) { (void)r.FindByName("a b:c&d", "us-south"); }, "GET",
       "/v2/organizations", "q=name%3Aa+b%3Ac%26d&region=us-south", ""},
      {"FindByName without region", [](OrgRepository& r) { (void)r.FindByName("x", ""); }, "GET",
       "/v2/organizations", "q=name%3Ax", ""},
      {"FindByNameInAllRegions", [](OrgRepository& r) { (void)r.FindByNameInAllRegions("x"); },
       "GET", "/v2/organizations", "q=name%3Ax&region=all", ""},
      {"InspectByName", [](OrgRepository& r) { (void)r.InspectByName("x", "eu-gb"); }, "GET",
       "/v2/organizations", "q=name%3Ax&region=eu-gb", ""},
      {"GetOrg with an empty region",
       [](OrgRepository& r) {
         (void)r.GetOrg({"", "g1"});
       },
       "GET", "/v2/organizations/g1", "region=", ""},
      {"GetOrg escapes the GUID",
       [](OrgRepository& r) {
         (void)r.GetOrg({"eu gb", "g/1"});
       },
       "GET", "/v2/organizations/g%2F1", "region=eu+gb", ""},
      {"GetOrgRegions", [](OrgRepository& r) { (void)r.GetOrgRegions(".."); }, "GET",
       "/v2/organizations/%2E%2E/regions", "", ""},
      {"List", [](OrgRepository& r) { (void)r.List("", kAll); }, "GET", "/v2/organizations", "",
       ""},
      {"List in a region", [](OrgRepository& r) { (void)r.List("us-south", kAll); }, "GET",
       "/v2/organizations", "region=us-south", ""},
      {"ListInAllRegions", [](OrgRepository& r) { (void)r.ListInAllRegions(kAll); }, "GET",
       "/v2/organizations", "region=all", ""},
      {"RemoveFromRegion", [](OrgRepository& r) { (void)r.RemoveFromRegion("g1", "eu-gb"); },
       "DELETE", "/v2/organizations/g1/regions/eu-gb", "", ""},
      {"Rename", [](OrgRepository& r) { (void)r.Rename("g1", "new \"name\"", ""); }, "PUT",
       "/v2/organizations/g1", "", R"({"name":"new \"name\""})"},
      {"Rename in a region", [](OrgRepository& r) { (void)r.Rename("g1", "n", "eu-gb"); }, "PUT",
       "/v2/organizations/g1", "region=eu-gb", R"({"name":"n"})"},
      {"ReplicateToRegion", [](OrgRepository& r) { (void)r.ReplicateToRegion("g1", "eu-gb"); },
       "PUT", "/v2/organizations/g1/regions/eu-gb", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start with an empty record, since the check below covers what the platform
    // received for this case.
    platform_.ClearRequests();
    c.call(*repo_);
    // The expected values are host, method, path, query, body and authorization, in that order.
    EXPECT_TRUE(zt::testing::ReceivedOnly(
        platform_, {Host("kvrp"), c.method, c.path, c.query, c.body, "bearer uaa-token"}));
  }
}

TEST_F(OrgRepositoryTest, ReplicateToRegionSendsNoBodyAtAll) {
  platform_.Route("PUT", "/v2/organizations/g1/regions/eu-gb", FakeResponse{201, "{}"});
  ASSERT_TRUE(repo_->ReplicateToRegion("g1", "eu-gb").has_value());
  auto request = platform_.LastRequest();
  EXPECT_TRUE(request.body.empty());
  EXPECT_FALSE(request.HasHeader("Transfer-Encoding"));
  // Both no Content-Length and a length of 0 are fine. The expected value depends on whether the
  // header is there, as an absent header reads as an empty string.
  EXPECT_EQ(request.Header("Content-Length"), request.HasHeader("Content-Length") ? "0" : "");
}

TEST_F(OrgRepositoryTest, FindByNameTakesTheFirstAndAsksNoSecondPage) {
  // Two organizations match and the page size is 1, so the second one sits on a page of its own.
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations",
                 {OrgResource("g1", "dev", "us-south"), OrgResource("g2", "dev", "us-south")}, 1);
  auto org = repo_->FindByName("dev", "us-south");
  ASSERT_TRUE(org.has_value()) << org.error().message();
  EXPECT_EQ(org->Guid, "g1");
  EXPECT_EQ(org->Region, "us-south");
  EXPECT_EQ(org->Status, "active");
  // The first match ends the lookup, so the second page is not fetched.
  EXPECT_EQ(platform_.RequestCount(), 1u);
}

TEST_F(OrgRepositoryTest, FindAndInspectReportNotFoundOnlyAfterAListingThatWentThrough) {
  // The only "dev" is in eu-gb, so asking for it in us-south finds nothing although the listing
  // itself succeeds.
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations", {OrgResource("g1", "dev", "eu-gb")});
  auto found = repo_->FindByName("dev", "us-south");
  ASSERT_FALSE(found.has_value());
  // Detail gives a typed pointer that is null for another kind of error, so it is checked before
  // its fields are read.
  const auto* missing = found.error().Detail<runtime::error_kinds::ModelNotFoundError>();
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->ModelType, "Organization");
  EXPECT_EQ(missing->ModelName, "dev");
  auto inspected = repo_->InspectByName("other", "");
  ASSERT_FALSE(inspected.has_value());
  EXPECT_TRUE(inspected.error().Is(ErrorKind::kModelNotFound));
  // Across all regions the answer is a list, so no match is a success with an empty list, not an
  // error.
  auto everywhere = repo_->FindByNameInAllRegions("other");
  ASSERT_TRUE(everywhere.has_value());
  EXPECT_TRUE(everywhere->empty());

  for (const Failure& failure : ListingFailures()) {
    SCOPED_TRACE(failure.name);
    // Clears what the previous failure arranged before the next one is set up.
    Undo();
    failure.arrange(*this, "/v2/organizations");
    // The braced list is built in full before the body runs, so all four calls are made under the
    // same arranged failure.
    for (auto result :
         {repo_->FindByName("dev", "").error(), repo_->InspectByName("dev", "").error(),
          repo_->FindByNameInAllRegions("dev").error(),
          repo_->InspectByNameInAllRegions("dev").error()}) {
      // If a failed listing looked like not found, a caller would take an unreachable service for
      // a missing organization.
      EXPECT_FALSE(result.Is(ErrorKind::kModelNotFound));
      EXPECT_NE(result.message().find(failure.message), std::string::npos) << result.message();
    }
  }
}

TEST_F(OrgRepositoryTest, GetOrgMakesA404NotFoundAndPassesOtherErrorsOn) {
  platform_.Route("GET", "/v2/organizations/g1", FakeResponse{404, R"({"message":"gone"})"});
  auto org = repo_->GetOrg({"eu-gb", "g1"});
  ASSERT_FALSE(org.has_value());
  const auto* missing = org.error().Detail<runtime::error_kinds::ModelNotFoundError>();
  ASSERT_NE(missing, nullptr);
  // Lookup by GUID reports the type "org" and names the model as region and GUID joined by a
  // colon; lookup by name reports "Organization" and the bare name.
  EXPECT_EQ(missing->ModelType, "org");
  EXPECT_EQ(missing->ModelName, "eu-gb:g1");

  // Routing the same method and path again replaces the earlier reply, so only the status differs
  // between the steps.
  platform_.Route("GET", "/v2/organizations/g1", FakeResponse{403, R"({"message":"no"})"});
  EXPECT_EQ(repo_->GetOrg({"eu-gb", "g1"}).error().message(),
            "Error response from server. Status code: 403; description: no.");

  platform_.Route("GET", "/v2/organizations/g1",
                  FakeResponse{200, OrgResource("g1", "dev", "eu-gb")});
  org = repo_->GetOrg({"eu-gb", "g1"});
  ASSERT_TRUE(org.has_value()) << org.error().message();
  EXPECT_EQ(org->RegionOrgName(), "eu-gb:dev");
}

TEST_F(OrgRepositoryTest, GetOrgRegionsReadsTheListOrGivesTheError) {
  // This reply is a bare JSON array, not a listing wrapped in "resources".
  platform_.Route(
      "GET", "/v2/organizations/g1/regions",
      FakeResponse{200, R"([{"id":"r1","name":"us-south"},{"id":"r2","name":"eu-gb"}])"});
  auto regions = repo_->GetOrgRegions("g1");
  ASSERT_TRUE(regions.has_value()) << regions.error().message();
  ASSERT_EQ(regions->size(), 2u);
  EXPECT_EQ((*regions)[1].Name, "eu-gb");
  platform_.Route("GET", "/v2/organizations/g1/regions", FakeResponse{500, R"({"message":"x"})"});
  EXPECT_FALSE(repo_->GetOrgRegions("g1").has_value());
}

TEST_F(OrgRepositoryTest, InspectListsEachOrganizationsSpacesInItsOwnRegion) {
  // One reply holds two organizations of the same name in different regions.
  platform_.Route("GET", "/v2/organizations",
                  FakeResponse{200, R"({"resources":[)" + OrgResource("g1", "dev", "us-south") +
                                        "," + OrgResource("g2", "dev", "eu-gb") + "]}"});
  // With one space a page, g1 needs two pages, which shows that inspection gathers them all.
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/g1/spaces",
                 {SpaceResource("s1", "a"), SpaceResource("s2", "b")}, 1);
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/g2/spaces",
                 {SpaceResource("s3", "c")});

  auto orgs = repo_->InspectByNameInAllRegions("dev");
  ASSERT_TRUE(orgs.has_value()) << orgs.error().message();
  ASSERT_EQ(orgs->size(), 2u);
  ASSERT_EQ((*orgs)[0].Spaces.size(), 2u);
  EXPECT_EQ((*orgs)[0].Spaces[1].Guid, "s2");
  ASSERT_EQ((*orgs)[1].Spaces.size(), 1u);
  // The region comes from each organization found, not from the lookup, which asked for all
  // regions.
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/organizations/g1/spaces")[0].query, "region=us-south");
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/organizations/g2/spaces")[0].query, "region=eu-gb");

  // Inspecting a single name takes the first match, g1, and fills in only that organization's
  // spaces.
  auto one = repo_->InspectByName("dev", "");
  ASSERT_TRUE(one.has_value()) << one.error().message();
  EXPECT_EQ(one->Guid, "g1");
  EXPECT_EQ(one->Spaces.size(), 2u);
  EXPECT_EQ(one->Quota.AppInstanceLimit, -1);  // no inline quota

  // One failing space listing fails the whole inspection, even though g1 could still be listed; no
  // partial result is returned.
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/organizations/g2/spaces",
                         FakeResponse{500, R"({"message":"x"})"});
  EXPECT_FALSE(repo_->InspectByNameInAllRegions("dev").has_value());
}

TEST_F(OrgRepositoryTest, AListingCallbackThatSaysStopEndsTheWalk) {
  // Three organizations at two a page make two pages.
  RouteCFListing(
      platform_, Host("kvrp"), "/v2/organizations",
      {OrgResource("g1", "a", "r"), OrgResource("g2", "b", "r"), OrgResource("g3", "c", "r")}, 2);
  std::vector<std::string> seen;
  ASSERT_TRUE(repo_
                  ->List("",
                         [&seen](const api::models::OrganizationFields& org) {
                           seen.push_back(org.Guid);
                           // Stops after g1, so g2 on the same page is not passed on and the
                           // second page is not requested. Stopping early still counts as success.
                           return false;
                         })
                  .has_value());
  EXPECT_EQ(seen, std::vector<std::string>{"g1"});
  EXPECT_EQ(platform_.RequestCount(), 1u);

  // The callback appends to this vector by reference, so the entry from the first walk has to go.
  seen.clear();
  ASSERT_TRUE(repo_
                  ->ListInAllRegions([&seen](const api::models::OrganizationFields& org) {
                    seen.push_back(org.Guid);
                    return true;
                  })
                  .has_value());
  EXPECT_EQ(seen, (std::vector<std::string>{"g1", "g2", "g3"}));
}

TEST_F(OrgRepositoryTest, RefusesAnEmptyPathValueBeforeSending) {
  // Each call has one empty value that belongs in the path; RemoveFromRegion lacks the region, the
  // others the GUID. An empty GUID would leave /v2/organizations/, which no longer names a single
  // organization.
  const std::vector<std::function<Status()>> calls = {
      [&] { return repo_->Delete("", true, ""); },
      [&] { return repo_->Rename("", "n", ""); },
      [&] { return repo_->RemoveFromRegion("g1", ""); },
      [&] { return repo_->ReplicateToRegion("", "eu-gb"); },
      [&]() -> Status {
        // GetOrg returns an organization, so its error is repacked as a Status to fit the common
        // signature.
        auto org = repo_->GetOrg({"eu-gb", ""});
        if (!org) return Fail(org.error());
        return {};
      },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // The calls have no names, so a failure is identified by its index, counted from zero.
    SCOPED_TRACE(i);
    auto status = calls[i]();
    ASSERT_FALSE(status.has_value());
    EXPECT_NE(status.error().message().find("is empty"), std::string::npos);
  }
  // Checked once after the loop: not one of the refused calls may have reached the platform.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::api::repositories
