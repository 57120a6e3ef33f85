/*
 * Checks that service aliases are listed, searched, created, changed and deleted correctly through
 * a real repository and client talking to a fake platform. Listing replies come from a paged route
 * whose last argument is the page size, so the number of recorded requests shows how far a walk
 * went. Part of each search is sent as query keys and the rest, such as name and space, is matched
 * on the aliases that come back. Single-alias calls are checked for how they turn HTTP failures
 * into errors, and the write calls for the exact body they send.
 */
#include "api/repositories/service_alias_repository.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "runtime/error_kinds/errors.h"

namespace zt::api::repositories {
namespace {

using api::models::resource::CreateServiceAliasParams;
using api::models::resource::ServiceAlias;
using api::models::resource::ServiceAliasQueryFilter;
using api::models::resource::UpdateServiceAliasParams;
using testing::PageLayout;
using testing::PlatformTest;
using testing::RoutePagedListing;
using testing::ScopedEnv;
using zt::testing::FakeResponse;

constexpr const char* kAliases = "/v1/resource_aliases";

// The arguments are pasted into the JSON unescaped, so they must not contain quotes or
// backslashes.
std::string Alias(const std::string& id, const std::string& name, const std::string& scope) {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","scope_crn":")" + scope + R"("})";
}
// The last two CRN segments are the resource type and the resource, so the guid given here is what
// ScopeSpaceID should return.
std::string Space(const std::string& guid) {
  return "crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:" + guid;
}

std::vector<std::string> Ids(const std::vector<ServiceAlias>& aliases) {
  std::vector<std::string> ids;
  for (const ServiceAlias& alias : aliases) ids.push_back(alias.Id);
  return ids;
}

// Drops the value and keeps only success or the error, so calls with different result types can
// share one function signature in the failure table below.
template <class T>
Status StatusOf(const Result<T>& result) {
  if (result) return {};
  return Fail(result.error());
}

class ServiceAliasRepositoryTest : public PlatformTest {
 protected:
  // Runs after repo_ has been built, so the token and account have to be read from the config at
  // call time. A later test depends on this when it empties the account and expects the next query
  // to change.
  ServiceAliasRepositoryTest() {
    config_->SetIAMToken("bearer iam-token");
    config_->SetAccount({"acc-1", "Acme", "owner"});
  }

  // Declared before client_ so that the endpoint override is in place when the client is created.
  // The order of the next two members matters as well: repo_ is built from client_ and is
  // destroyed before it.
  ScopedEnv endpoint_{"RESOURCE_CONTROLLER_ENDPOINT", Url("rc")};
  std::unique_ptr<clients::APIClient> client_ =
      clients::NewResourceControllerClient(*config_, *rest_);
  std::unique_ptr<ServiceAliasRepository> repo_ = NewServiceAliasRepository(*config_, *client_);
};

TEST_F(ServiceAliasRepositoryTest, FindsByNameInSpaceIgnoringCaseAndStopsAtTheFirstMatch) {
  // The page size of 3 puts a-1 to a-3 on the first page. a-1 is in another space, a-2 has the
  // right guid but a cf-org scope, and a-3 matches once case is ignored. a-4 and a-5 would match
  // too, so the test also fixes which one wins.
  RoutePagedListing(platform_, PageLayout::kNextURL, kAliases,
                    {Alias("a-1", "db", Space("other")),
                     Alias("a-2", "db", "crn:v1:zantrel:public:cf:us-south:o/org-1::cf-org:s-1"),
                     Alias("a-3", "DB", Space("s-1")), Alias("a-4", "db", Space("s-1")),
                     Alias("a-5", "db", Space("s-1"))},
                    3);

  auto found = repo_->AliasByNameInSpace("s-1", "db");

  ASSERT_TRUE(found.has_value()) << found.error().message();
  EXPECT_EQ(found->Id, "a-3");
  auto requests = platform_.RequestsTo("GET", kAliases);
  // One request proves the walk ended at a-3, as the second page was never fetched. The space is
  // absent from the query and only the account narrows the listing on the server.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].host, Host("rc"));
  EXPECT_EQ(requests[0].query, "account_id=acc-1");
  EXPECT_EQ(requests[0].Header("Authorization"), "bearer iam-token");

  // A miss can be reported only after both pages have been read. The error repeats the name as the
  // caller spelled it, "Db", although the comparison ignores case.
  auto missing = repo_->AliasByNameInSpace("s-2", "Db");
  ASSERT_FALSE(missing.has_value());
  const auto* detail = missing.error().Detail<runtime::error_kinds::ModelNotFoundError>();
  ASSERT_NE(detail, nullptr) << missing.error().message();
  EXPECT_EQ(detail->ModelType, "Service alias");
  EXPECT_EQ(detail->ModelName, "Db");
  EXPECT_EQ(platform_.RequestsTo("GET", kAliases).size(), 3u);  // 1 + both pages
}

TEST_F(ServiceAliasRepositoryTest, ListingsSendOnlyTheFilterKeysThatAreSet) {
  RoutePagedListing(platform_, PageLayout::kNextURL, kAliases,
                    {Alias("a-1", "Web", Space("s-1")), Alias("a-2", "db", Space("s-1")),
                     Alias("a-3", "web", Space("s-2"))},
                    2);
  // Each row pairs a call with the query of its first request and the ids that survive local
  // matching. A query that is empty while ids are missing, as in "name only", shows that the name
  // was applied after the reply.
  struct Case {
    const char* name;
    std::function<Result<std::vector<ServiceAlias>>()> list;
    std::string query;
    std::vector<std::string> ids;
  } cases[] = {
      {"absent filter", [&] { return repo_->Aliases(std::nullopt); }, "", {"a-1", "a-2", "a-3"}},
      {"name only",
       [&] {
         return repo_->Aliases(ServiceAliasQueryFilter{"", "", "WEB"});
       },
       "",
       {"a-1", "a-3"}},
      {"instance with colon and slash",
       [&] { return repo_->InstanceAliases("crn:v1/i 1"); },
       "resource_instance_id=crn%3Av1%2Fi+1",
       {"a-1", "a-2", "a-3"}},
      {"instance and name",
       [&] { return repo_->InstanceAliasByName("i-1", "db"); },
       "resource_instance_id=i-1",
       {"a-2"}},
      {"space", [&] { return repo_->AliasesInSpace("s-1"); }, "account_id=acc-1", {"a-1", "a-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.ClearRequests();
    auto listed = c.list();
    ASSERT_TRUE(listed.has_value()) << listed.error().message();
    EXPECT_EQ(Ids(*listed), c.ids);
    auto requests = platform_.RequestsTo("GET", kAliases);
    // Three aliases at two per page make two requests, even when all matches are on the first
    // page: unlike the single lookup, a listing must read to the end.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].query, c.query);
  }

  // Without an account the account_id key is dropped altogether instead of being sent empty. The
  // index below is valid only because the listing has already succeeded and so sent a request.
  config_->SetAccount({});
  platform_.ClearRequests();
  ASSERT_TRUE(repo_->AliasesInSpace("s-1").has_value());
  EXPECT_EQ(platform_.RequestsTo("GET", kAliases)[0].query, "");
}

TEST_F(ServiceAliasRepositoryTest, AStepAnsweringFalseLeavesLaterPagesUnrequested) {
  RoutePagedListing(platform_, PageLayout::kNextURL, kAliases,
                    {Alias("a-1", "x", ""), Alias("a-2", "x", "")}, 1);
  int calls = 0;
  // Returning false ends the walk but is not a failure, so the result still holds a value. With
  // one alias per page, a single callback and a single request show that it stopped at once.
  auto walked = repo_->AliasesWithCallback(std::nullopt, [&calls](const ServiceAlias&) {
    ++calls;
    return false;
  });
  ASSERT_TRUE(walked.has_value()) << walked.error().message();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(platform_.RequestsTo("GET", kAliases).size(), 1u);
}

TEST_F(ServiceAliasRepositoryTest, A404OfOneAliasIsNotFoundNamingTheIdOtherFailuresStay) {
  // The route uses the escaped form a%2F1 while the callers pass "a/1". The error has to name the
  // id as the caller gave it, not as it appeared in the path.
  for (const char* method : {"GET", "PATCH", "DELETE"}) {
    platform_.Route(method, "/v1/resource_aliases/a%2F1", FakeResponse{404, R"({"message":"no"})"});
    platform_.Route(method, "/v1/resource_aliases/bad", FakeResponse{500, R"({"message":"boom"})"});
  }
  struct Case {
    const char* name;
    std::function<Status(std::string_view)> call;
  } cases[] = {
      {"Alias", [&](std::string_view id) { return StatusOf(repo_->Alias(id)); }},
      {"UpdateAlias",
       [&](std::string_view id) {
         return StatusOf(repo_->UpdateAlias(id, UpdateServiceAliasParams{"n", {}, {}}));
       }},
      {"DeleteAlias", [&](std::string_view id) { return repo_->DeleteAlias(id); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto missing = c.call("a/1");
    ASSERT_FALSE(missing.has_value());
    const auto* detail = missing.error().Detail<runtime::error_kinds::ModelNotFoundError>();
    ASSERT_NE(detail, nullptr) << missing.error().message();
    EXPECT_EQ(detail->ModelType, "Service alias");
    EXPECT_EQ(detail->ModelName, "a/1");
    // Only a 404 becomes a ModelNotFoundError. A 500 must not carry that detail, or a caller could
    // take an outage for an absent alias, and the server's message has to survive.
    auto broken = c.call("bad");
    ASSERT_FALSE(broken.has_value());
    EXPECT_EQ(broken.error().Detail<runtime::error_kinds::ModelNotFoundError>(), nullptr);
    EXPECT_NE(broken.error().message().find("boom"), std::string::npos);
  }
}

TEST_F(ServiceAliasRepositoryTest, WritesTheCreateAndUpdateBodiesWithTheirKeysInOrder) {
  platform_.Route("POST", kAliases, FakeResponse{201, Alias("a-9", "db", Space("s-1"))});
  platform_.Route("PATCH", "/v1/resource_aliases/a-9", FakeResponse{200, Alias("a-9", "db", "")});
  platform_.Route("DELETE", "/v1/resource_aliases/a-9", FakeResponse{204, ""});
  auto scope = sdk::crn::Parse(Space("s-1"));
  // The parsed scope is dereferenced in both create calls, so a failed parse has to end the test
  // here.
  ASSERT_TRUE(scope.has_value());

  auto created = repo_->CreateAlias(CreateServiceAliasParams{"db", "i-1", *scope, {}, {}});
  ASSERT_TRUE(created.has_value()) << created.error().message();
  EXPECT_EQ(created->ScopeSpaceID(), "s-1");
  // Bodies are compared as text, so key order is part of the check. The empty tags and parameters
  // leave no keys behind.
  EXPECT_EQ(platform_.LastRequest().body,
            R"({"name":"db","resource_instance_id":"i-1",)"
            R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:s-1"})");

  CreateServiceAliasParams full{
      "db",
      "i-1",
      *scope,
      {"a", "b"},
      api::models::resource::JsonObject(nlohmann::ordered_json::parse(R"({"n":1})"))};
  ASSERT_TRUE(repo_->CreateAlias(full).has_value());
  EXPECT_EQ(platform_.LastRequest().body,
            R"({"name":"db","resource_instance_id":"i-1",)"
            R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:s-1",)"
            R"("tags":["a","b"],"parameters":{"n":1}})");

  // The empty name is omitted, so an update sends just what is to change. The reply has an empty
  // scope_crn, which must decode without error and give no space id.
  auto updated = repo_->UpdateAlias("a-9", UpdateServiceAliasParams{"", {"t"}, {}});
  ASSERT_TRUE(updated.has_value()) << updated.error().message();
  EXPECT_EQ(updated->ScopeSpaceID(), "");
  EXPECT_EQ(platform_.LastRequest().body, R"({"tags":["t"]})");

  ASSERT_TRUE(repo_->DeleteAlias("a-9").has_value());
  EXPECT_EQ(platform_.LastRequest().query, "");
}

TEST(ServiceAliasTest, ScopeSpaceIdOnlyForACfSpaceScope) {
  struct Case {
    std::string scope;
    std::string space;
  } cases[] = {
      {Space("s-1"), "s-1"},
      {"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-spaces:s-1", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    ServiceAlias alias;
    // The empty case skips parsing and leaves the CRN as constructed, covering an alias that never
    // had a scope.
    if (!c.scope.empty()) alias.ScopeCRN = sdk::crn::Parse(c.scope).value();
    EXPECT_EQ(alias.ScopeSpaceID(), c.space);
  }
}

}  // namespace
}  // namespace zt::api::repositories
