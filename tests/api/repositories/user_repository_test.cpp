/*
 * Checks the user repository's role listings, organization lookup and role changes, from the exact
 * request sent to the proxy to the decoded result. Tables of Exchange entries drive the request
 * tests: each entry is called with an empty request record, and what arrived is compared with the
 * expected method, path, query and body. Further tests cover input that must fail before a request
 * is made, listings spread over several pages, and errors from the server. A listing is all or
 * nothing, so a failure on a later page discards the users already read.
 */
#include "api/repositories/user_repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/proxy_repository_test.h"
#include "support/request_check.h"

namespace zt::api::repositories {
namespace {

using testing::CFResource;
using testing::OrgResource;
using testing::RouteCFListing;
using testing::SpaceResource;

// Wraps the fields in the common resource shape. The user is active and not an admin, which the
// listing test relies on when it reads IsActive.
std::string UserResource(const std::string& guid, const std::string& username) {
  return CFResource(guid, {{"username", username}, {"admin", false}, {"active", true}});
}

class UserRepositoryTest : public testing::ProxyRepositoryTest {
 protected:
  // Built on the fixture's proxy client, which is why the expected host is that of kvrp.
  std::unique_ptr<UserRepository> repo_ = NewUserRepository(*config_, *kvrp_);
};

// One request of the repository as it reaches the proxy.
struct Exchange {
  // Labels the case in failure output through SCOPED_TRACE.
  std::string name;
  // Returns nothing, as these cases judge the request and not the result.
  std::function<void(UserRepository&)> call;
  // The path and query are in escaped form, exactly as sent, so the order of query keys matters as
  // well.
  std::string method, path, query;
  std::string username;  // the body's only key; empty for a request without a body
};

// The role decides the last path segment: OrgUser maps to users, BillingManager to
// billing_managers, OrgAuditor to auditors, SpaceDeveloper to developers and SpaceManager to
// managers. Setting a role is a PUT and unsetting it a DELETE on the same kind of path, with the
// user named in the body and not in the URL.
TEST_F(UserRepositoryTest, EveryOperationSendsItsMethodPathRegionAndBody) {
  // The filter comes before the region, and an empty region leaves its key out. The colon that
  // separates a filter's key from its value stays plain, but one inside the value is escaped, so
  // "a:b/c" gives "q=name:a%3Ab%2Fc". A blank is sent as a plus in both the filter and the region.
  // removeFromSpaces follows the region and is present only when the flag is true; with false and
  // no region the query is empty.
  const std::vector<Exchange> cases = {
      {"GetAuditedOrgs", [](UserRepository& r) { (void)r.GetAuditedOrgs("u-1", "eu-gb"); }, "GET",
       "/v2/users/u-1/audited_organizations", "region=eu-gb", ""},
      {"GetBillingManagedOrgs", [](UserRepository& r) { (void)r.GetBillingManagedOrgs("u-1", ""); },
       "GET", "/v2/users/u-1/billing_managed_organizations", "", ""},
      {"GetManagedOrgs", [](UserRepository& r) { (void)r.GetManagedOrgs("u-1", ""); }, "GET",
       "/v2/users/u-1/managed_organizations", "", ""},
      {"GetAuditedSpacesUnderOrg",
       [](UserRepository& r) { (void)r.GetAuditedSpacesUnderOrg("u-1", "o-1", ""); }, "GET",
       "/v2/users/u-1/audited_spaces", "q=organization_guid:o-1", ""},
      {"GetDevelopedSpacesUnderOrg",
       [](UserRepository& r) { (void)r.GetDevelopedSpacesUnderOrg("u-1", "o-1", "us-south"); },
       "GET", "/v2/users/u-1/spaces", "q=organization_guid:o-1&region=us-south", ""},
      {"GetManagedSpacesUnderOrg with a blank in the region",
       [](UserRepository& r) { (void)r.GetManagedSpacesUnderOrg("u-1", "o-1", "eu gb"); }, "GET",
       "/v2/users/u-1/managed_spaces", "q=organization_guid:o-1&region=eu+gb", ""},
      {"GetOrgAuditors", [](UserRepository& r) { (void)r.GetOrgAuditors("o-1", ""); }, "GET",
       "/v2/organizations/o-1/auditors", "", ""},
      {"GetOrgBillingManagers",
       [](UserRepository& r) { (void)r.GetOrgBillingManagers("o-1", "us-south"); }, "GET",
       "/v2/organizations/o-1/billing_managers", "region=us-south", ""},
      {"GetOrgManagers", [](UserRepository& r) { (void)r.GetOrgManagers("o-1", ""); }, "GET",
       "/v2/organizations/o-1/managers", "", ""},
      {"GetOrgUsers", [](UserRepository& r) { (void)r.GetOrgUsers("o-1", ""); }, "GET",
       "/v2/organizations/o-1/users", "", ""},
      {"GetSpaceAuditors", [](UserRepository& r) { (void)r.GetSpaceAuditors("s-1", ""); }, "GET",
       "/v2/spaces/s-1/auditors", "", ""},
      {"GetSpaceDevelopers", [](UserRepository& r) { (void)r.GetSpaceDevelopers("s-1", "eu-gb"); },
       "GET", "/v2/spaces/s-1/developers", "region=eu-gb", ""},
      {"GetSpaceManagers", [](UserRepository& r) { (void)r.GetSpaceManagers("s-1", ""); }, "GET",
       "/v2/spaces/s-1/managers", "", ""},
      {"GetOrgByName with a blank",
       [](UserRepository& r) { (void)r.GetOrgByName("u-1", "my org", ""); }, "GET",
       "/v2/users/u-1/organizations", "q=name:my+org", ""},
      {"GetOrgByName with a colon, a slash and a region",
       [](UserRepository& r) { (void)r.GetOrgByName("u-1", "a:b/c", "us-south"); }, "GET",
       "/v2/users/u-1/organizations", "q=name:a%3Ab%2Fc&region=us-south", ""},
      {"SetOrgRoleByUsername",
       [](UserRepository& r) { (void)r.SetOrgRoleByUsername("ann", "o-1", "OrgUser", "us-south"); },
       "PUT", "/v2/organizations/o-1/users", "region=us-south", "ann"},
      {"SetOrgRoleByUsername without region",
       [](UserRepository& r) { (void)r.SetOrgRoleByUsername("ann", "o-1", "BillingManager", ""); },
       "PUT", "/v2/organizations/o-1/billing_managers", "", "ann"},
      {"SetSpaceRoleByUsername",
       [](UserRepository& r) {
         (void)r.SetSpaceRoleByUsername("ann", "s-1", "SpaceDeveloper", "");
       },
       "PUT", "/v2/spaces/s-1/developers", "", "ann"},
      {"UnsetOrgRoleByUsername",
       [](UserRepository& r) {
         (void)r.UnsetOrgRoleByUsername("ann", "o-1", "OrgAuditor", "eu-gb");
       },
       "DELETE", "/v2/organizations/o-1/auditors", "region=eu-gb", "ann"},
      {"UnsetSpaceRoleByUsername",
       [](UserRepository& r) {
         (void)r.UnsetSpaceRoleByUsername("ann", "s-1", "SpaceManager", "");
       },
       "DELETE", "/v2/spaces/s-1/managers", "", "ann"},
      {"RemoveFromOrgByUsername with both query values",
       [](UserRepository& r) { (void)r.RemoveFromOrgByUsername("ann", "o-1", true, "us-south"); },
       "DELETE", "/v2/organizations/o-1/users", "region=us-south&removeFromSpaces=true", "ann"},
      {"RemoveFromOrgByUsername keeping the spaces",
       [](UserRepository& r) { (void)r.RemoveFromOrgByUsername("ann", "o-1", false, ""); },
       "DELETE", "/v2/organizations/o-1/users", "", "ann"},
  };
  for (const Exchange& c : cases) {
    SCOPED_TRACE(c.name);
    // ReceivedOnly would otherwise also see the requests of the cases before.
    platform_.ClearRequests();
    c.call(*repo_);
    // The doubled braces make an object with a single key, for example {"username":"ann"}.
    // Listings have no user name here and therefore expect an empty body.
    const std::string body =
        c.username.empty() ? "" : nlohmann::json{{"username", c.username}}.dump();
    EXPECT_TRUE(zt::testing::ReceivedOnly(
        platform_, {Host("kvrp"), c.method, c.path, c.query, body, "bearer uaa-token"}));
  }
}

TEST_F(UserRepositoryTest, ARoleOutsideItsPlaceFailsBeforeAnyRequest) {
  struct Case {
    std::string name;
    // Unlike in Exchange, the status is returned, since its message is what gets checked.
    std::function<Status(UserRepository&)> call;
    // The text that the error message must quote back.
    std::string role;
  };
  // A valid role is still refused in the wrong place, for setters and unsetters alike, and the
  // match is case-sensitive, so "orguser" fails. The last case passes an empty role together with
  // an empty GUID: the expected message is about the role, which means that the role is checked
  // first.
  const std::vector<Case> cases = {
      {"space role to an org setter",
       [](UserRepository& r) { return r.SetOrgRoleByUsername("ann", "o-1", "SpaceManager", "x"); },
       "SpaceManager"},
      {"org role to a space setter",
       [](UserRepository& r) { return r.SetSpaceRoleByUsername("ann", "s-1", "OrgManager", ""); },
       "OrgManager"},
      {"lower-case org role",
       [](UserRepository& r) { return r.UnsetOrgRoleByUsername("ann", "o-1", "orguser", ""); },
       "orguser"},
      {"org member role to a space unsetter",
       [](UserRepository& r) { return r.UnsetSpaceRoleByUsername("ann", "s-1", "OrgUser", ""); },
       "OrgUser"},
      {"empty role even with an empty GUID",
       [](UserRepository& r) { return r.SetOrgRoleByUsername("ann", "", "", ""); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.ClearRequests();
    Status status = c.call(*repo_);
    ASSERT_FALSE(status.has_value());
    // The role appears verbatim between the quotes, so an empty one gives a message with "" in it.
    EXPECT_EQ(status.error().message(), "Unrecognized role: \"" + c.role + "\".");
    // The role is rejected locally, so the server never sees a half-valid change.
    EXPECT_EQ(platform_.RequestCount(), 0u);
  }
}

TEST_F(UserRepositoryTest, GuidsAndNamesCannotReachAnotherResourceOrAddAQueryKey) {
  // Each value contains characters that could change the meaning of the request. In a path,
  // "o/1?x=y" keeps its equals sign but loses the slash and question mark to %2F and %3F, and ".."
  // becomes %2E%2E so that it does not read as a step to the parent. In the filter,
  // "o&region=all#" is escaped as a whole, so the only region key is the one passed as an
  // argument. The quote and backslash in the user name test the JSON body instead.
  const std::vector<Exchange> cases = {
      {"org GUID in a member path", [](UserRepository& r) { (void)r.GetOrgUsers("o/1?x=y", ""); },
       "GET", "/v2/organizations/o%2F1%3Fx=y/users", "", ""},
      {"space GUID in a role path",
       [](UserRepository& r) { (void)r.SetSpaceRoleByUsername("ann", "..", "SpaceAuditor", ""); },
       "PUT", "/v2/spaces/%2E%2E/auditors", "", "ann"},
      {"user GUID and org GUID of a space listing",
       [](UserRepository& r) { (void)r.GetManagedSpacesUnderOrg("u/1", "o&region=all#", "eu"); },
       "GET", "/v2/users/u%2F1/managed_spaces", "q=organization_guid:o%26region%3Dall%23&region=eu",
       ""},
      {"user name with a quote and a backslash",
       [](UserRepository& r) {
         (void)r.RemoveFromOrgByUsername(R"(a"b\c","admin":"x)", "o#1", false, "");
       },
       "DELETE", "/v2/organizations/o%231/users", "", R"(a"b\c","admin":"x)"},
  };
  for (const Exchange& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.ClearRequests();
    c.call(*repo_);
    // Asserted first so that LastRequest() surely belongs to this case.
    ASSERT_EQ(platform_.RequestCount(), 1u);
    auto request = platform_.LastRequest();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.query, c.query);
    if (!c.username.empty()) {
      // The body is parsed and compared as an object, so it must hold the user name unchanged and
      // no second key. Pasting the name in unescaped would have produced an "admin" key.
      EXPECT_EQ(nlohmann::json::parse(request.body), (nlohmann::json{{"username", c.username}}));
    }
  }
  // Starts the count anew, so the zero below speaks for the two calls with an empty GUID.
  platform_.ClearRequests();
  EXPECT_FALSE(repo_->GetOrgManagers("", "").has_value());
  // An empty organization GUID is refused as well, although here it would go into the filter and
  // not into the path.
  EXPECT_FALSE(repo_->GetDevelopedSpacesUnderOrg("u-1", "", "").has_value());
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(UserRepositoryTest, ListingsGatherEveryPageInReplyOrder) {
  // Three managers at two per page need two requests, and the third user can only come from the
  // second page.
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/o-1/managers",
                 {UserResource("u1", "ann"), UserResource("u2", "bob"), UserResource("u3", "cy")},
                 2);
  auto users = repo_->GetOrgManagers("o-1", "");
  ASSERT_TRUE(users.has_value()) << users.error().message();
  ASSERT_EQ(users->size(), 3u);
  EXPECT_EQ((*users)[0].Guid, "u1");
  EXPECT_EQ((*users)[0].Username, "ann");
  EXPECT_TRUE((*users)[0].IsActive);
  EXPECT_EQ((*users)[2].Username, "cy");
  EXPECT_EQ(platform_.RequestCount(), 2u);

  // One space per page, so the entry at index 1 shows that the second page was appended after the
  // first.
  RouteCFListing(platform_, Host("kvrp"), "/v2/users/u-1/spaces",
                 {SpaceResource("s1", "dev"), SpaceResource("s2", "prod")}, 1);
  auto spaces = repo_->GetDevelopedSpacesUnderOrg("u-1", "o-1", "");
  ASSERT_TRUE(spaces.has_value()) << spaces.error().message();
  ASSERT_EQ(spaces->size(), 2u);
  EXPECT_EQ((*spaces)[1].Name, "prod");

  // o2 and o3 have the same name and o1 a different one. The lookup must skip o1 and return o2,
  // the first match in reply order.
  RouteCFListing(platform_, Host("kvrp"), "/v2/users/u-1/organizations",
                 {OrgResource("o1", "other", "us-south"), OrgResource("o2", "my org", "us-south"),
                  OrgResource("o3", "my org", "us-south")});
  auto org = repo_->GetOrgByName("u-1", "my org", "");
  ASSERT_TRUE(org.has_value() && org->has_value());
  EXPECT_EQ((*org)->Guid, "o2");
  auto none = repo_->GetOrgByName("u-1", "absent", "");
  // An unknown name is a success with an empty optional, not an error.
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->has_value());
}

TEST_F(UserRepositoryTest, AFailedPageIsTheErrorNeverAShortList) {
  // The first page is served, the second fails.
  platform_.Route("GET", "/v2/spaces/s-1/auditors", [](const zt::testing::RecordedRequest& r) {
    // The first request has no page key. The next_url in its reply adds page=1, which leads the
    // follow-up request into the failing branch below.
    if (r.Query("page").empty()) {
      return zt::testing::FakeResponse{
          200, R"({"next_url":"/v2/spaces/s-1/auditors?page=1","resources":[)" +
                   UserResource("u1", "ann") + "]}"};
    }
    return zt::testing::FakeResponse{500, R"({"message":"down"})"};
  });
  auto partial = repo_->GetSpaceAuditors("s-1", "");
  // u1 was already read at this point, but the caller gets the error and no partial list.
  ASSERT_FALSE(partial.has_value());
  EXPECT_NE(partial.error().message().find("down"), std::string::npos);

  for (const Failure& failure : ListingFailures()) {
    SCOPED_TRACE(failure.name);
    // Clears the earlier set-up before the next failure is arranged.
    Undo();
    failure.arrange(*this, "/v2/users/u-1/organizations");
    auto found = repo_->GetOrgByName("u-1", "dev", "");
    // This is the outer result: a failed listing must not look like the empty optional of an
    // unknown organization.
    ASSERT_FALSE(found.has_value());
    EXPECT_NE(found.error().message().find(failure.message), std::string::npos)
        << found.error().message();
  }
}

TEST_F(UserRepositoryTest, ARoleChangeReturnsTheDecodedError) {
  // The text under "description" has to reach the caller inside the error message.
  platform_.Route("PUT", "/v2/organizations/o-1/managers",
                  zt::testing::FakeResponse{400, R"({"code":10001,"description":"no such user"})"});
  Status status = repo_->SetOrgRoleByUsername("ghost", "o-1", "OrgManager", "");
  ASSERT_FALSE(status.has_value());
  EXPECT_NE(status.error().message().find("no such user"), std::string::npos)
      << status.error().message();
  // The route differs from the one above by method only, so the failing PUT does not affect it. A
  // 204 with an empty body counts as success, with nothing to decode.
  platform_.Route("DELETE", "/v2/organizations/o-1/managers", zt::testing::FakeResponse{204, ""});
  EXPECT_TRUE(repo_->UnsetOrgRoleByUsername("ann", "o-1", "OrgManager", "").has_value());
}

}  // namespace
}  // namespace zt::api::repositories
