/*
 * Checks lookups in the resource catalog: entries by name or ID, plans, names by ID, and
 * deployment aliases. The tests serve hand-built JSON entries in pages from the fake platform and
 * check both the result and the requests that led to it. The lookups differ in how they report
 * that nothing matched: some fail with ModelNotFoundError, others succeed with an empty ID or an
 * empty optional. Names, kinds and deployment locations are compared with their case.
 */
#include "api/repositories/resource_catalog_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "runtime/error_kinds/errors.h"

namespace zt::api::repositories {
namespace {

using api::models::resource::Service;
using api::models::resource::ServicePlan;
using testing::PageLayout;
using testing::PlatformTest;
using testing::RoutePagedListing;
using testing::ScopedEnv;
using zt::testing::FakeResponse;

// Builds the JSON text of one active entry. The arguments are pasted in unescaped, so they must
// not hold quotes or backslashes; children is itself a JSON array, which lets calls nest into a
// tree.
std::string Entry(const std::string& id, const std::string& name, const std::string& kind,
                  const std::string& children = "[]") {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","kind":")" + kind +
         R"(","active":true,"children":)" + children + "}";
}

// Builds a deployment or alias entry whose ID doubles as its deployment ID. The resource ends up
// as the last part of the target CRN, separate from the location field.
std::string Deployment(const std::string& id, const std::string& resource,
                       const std::string& location) {
  return R"({"id":")" + id +
         R"(","metadata":{"rc_compatible":true,"deployment":{"deployment_id":")" + id +
         R"(","target_crn":"crn:v1:zantrel:public:globalcatalog::::deployment:)" + resource +
         R"(","location":")" + location + R"("}}})";
}

// Gives the not-found detail of an error, or null when the error is of another kind. The tests use
// the null result to tell the two apart.
const runtime::error_kinds::ModelNotFoundError* NotFound(const Error& error) {
  return error.Detail<runtime::error_kinds::ModelNotFoundError>();
}

// Points the catalog client at the fake catalog host through the environment, then builds the
// repository on that client.
class ResourceCatalogRepositoryTest : public PlatformTest {
 protected:
  ResourceCatalogRepositoryTest() { config_->SetIAMToken("bearer iam-token"); }

  // Serves the items in pages of per_page under the path, with next links that lead back to the
  // catalog host.
  void ServeEntries(const std::string& path, std::vector<std::string> items, std::size_t per_page) {
    RoutePagedListing(platform_, PageLayout::kNext, path, std::move(items), per_page,
                      Url("catalog"));
  }

  // Must stay above client_: members are initialised in order, and the override has to be in place
  // when the client is built.
  ScopedEnv endpoint_{"RESOURCE_CATALOG_ENDPOINT", Url("catalog")};
  std::unique_ptr<clients::APIClient> client_ = clients::NewResourceCatalogClient(*config_, *rest_);
  std::unique_ptr<ResourceCatalogRepository> repo_ = NewResourceCatalogRepository(*client_);
};

TEST_F(ResourceCatalogRepositoryTest, FindsNamedEntriesThroughTheirChildrenInPreOrder) {
  // Page one holds p-1 and p-2, page two p-3. The walk takes p-1, passes over c-1 but still finds
  // g-1 below it, then takes c-2. DB differs in case and is skipped, and p-3 matches although its
  // kind is iaas, since the kind plays no part.
  ServeEntries("/api/v1",
               {Entry("p-1", "db", "service",
                      "[" + Entry("c-1", "other", "plan", "[" + Entry("g-1", "db", "plan") + "]") +
                          "," + Entry("c-2", "db", "plan") + "]"),
                Entry("p-2", "DB", "service"), Entry("p-3", "db", "iaas")},
               2);

  auto found = repo_->FindByName("db", true);

  ASSERT_TRUE(found.has_value()) << found.error().message();
  std::vector<std::string> ids;
  for (const Service& service : *found) ids.push_back(service.ID);
  EXPECT_EQ(ids, (std::vector<std::string>{"p-1", "g-1", "c-2", "p-3"}));
  EXPECT_EQ((*found)[0].Children.size(), 2u) << "a match keeps its children";
  auto requests = platform_.RequestsTo("GET", "/api/v1");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].query, "include=%2A&q=db");
  EXPECT_EQ(requests[0].host, Host("catalog"));
  // The second request follows the next link as it stands, so the first query's parameters are not
  // added again.
  EXPECT_EQ(requests[1].query, "page=1");
}

TEST_F(ResourceCatalogRepositoryTest, ANameNoEntryCarriesIsNotFound) {
  ServeEntries("/api/v1", {Entry("p-1", "Db", "service")}, 5);

  auto found = repo_->FindByName("db", false);

  ASSERT_FALSE(found.has_value());
  ASSERT_NE(NotFound(found.error()), nullptr) << found.error().message();
  EXPECT_EQ(NotFound(found.error())->ModelType, "Service");
  // With false as its second argument, FindByName leaves the include parameter out and sends just
  // the name.
  EXPECT_EQ(platform_.LastRequest().query, "q=db");
}

TEST_F(ResourceCatalogRepositoryTest, GetsAnEntryByItsIdAsOnePathSegment) {
  platform_.Route("GET", "/api/v1/svc-1", FakeResponse{200, Entry("svc-1", "db", "service")});
  auto service = repo_->Get("svc-1", true);
  ASSERT_TRUE(service.has_value()) << service.error().message();
  EXPECT_EQ(service->Name, "db");
  EXPECT_EQ(platform_.LastRequest().query, "include=%2A");

  // The slash and the question mark must be escaped, or the ID would change the path or start a
  // query. The error still names the ID as the caller gave it.
  auto missing = repo_->Get("../x?y", false);
  ASSERT_FALSE(missing.has_value());
  ASSERT_NE(NotFound(missing.error()), nullptr) << missing.error().message();
  EXPECT_EQ(NotFound(missing.error())->ModelName, "../x?y");
  EXPECT_EQ(platform_.LastRequest().path, "/api/v1/..%2Fx%3Fy");
  EXPECT_EQ(platform_.LastRequest().query, "");
}

TEST_F(ResourceCatalogRepositoryTest, StopsListingAtTheFirstMatch) {
  // One entry per page puts the first db on page two and a second one on page three, which must
  // not be fetched.
  ServeEntries(
      "/api/v1",
      {Entry("a", "x", "service"), Entry("b", "db", "service"), Entry("c", "db", "service")}, 1);

  auto id = repo_->GetServiceID("db");
  ASSERT_TRUE(id.has_value()) << id.error().message();
  EXPECT_EQ(*id, "b");
  auto requests = platform_.RequestsTo("GET", "/api/v1");
  ASSERT_EQ(requests.size(), 2u) << "the third page is never asked for";
  EXPECT_EQ(requests[0].query, "");

  // A name without a match gives an empty ID and success, unlike FindByName, so callers have to
  // check for the empty string.
  auto none = repo_->GetServiceID("nothing");
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(*none, "");
}

TEST_F(ResourceCatalogRepositoryTest, ListsFlavorsOfIaasEntriesAndPlansOfAllOthers) {
  ServeEntries("/api/v1/s-1/flavor", {R"({"id":"f-1","name":"small"})"}, 5);
  ServeEntries("/api/v1/s-1/plan",
               {R"({"id":"p-1","name":"lite"})", R"({"id":"p-2","name":"std"})"}, 1);
  struct Case {
    const char* kind;
    const char* plan;
    const char* id;
    // The path shows which listing was chosen. Just the exact kind iaas leads to flavors; IAAS is
    // treated like all other kinds and leads to plans.
    const char* path;
  } cases[] = {
      {"iaas", "small", "f-1", "/api/v1/s-1/flavor"},
      {"IAAS", "lite", "p-1", "/api/v1/s-1/plan"},
      {"service", "none", "", "/api/v1/s-1/plan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    platform_.ClearRequests();
    Service service;
    service.ID = "s-1";
    service.Kind = c.kind;
    auto id = repo_->GetServicePlanID(service, c.plan);
    ASSERT_TRUE(id.has_value()) << id.error().message();
    EXPECT_EQ(*id, c.id);
    EXPECT_EQ(platform_.LastRequest().path, c.path);
  }
  // The requests were last cleared at the start of the final case, so this counts that case alone:
  // two plans at one per page, both read before giving up.
  EXPECT_EQ(platform_.RequestCount(), 2u) << "both plan pages for a name no plan carries";
}

TEST_F(ResourceCatalogRepositoryTest, NamesOnlyEntriesOfTheRightKind) {
  platform_.Route("GET", "/api/v1/plan-1", FakeResponse{200, R"({"kind":"plan","name":"lite"})"});
  platform_.Route("GET", "/api/v1/svc-1", FakeResponse{200, R"({"kind":"service"})"});
  // A kind that is a number must count as the wrong kind and not as a reply that cannot be
  // decoded.
  platform_.Route("GET", "/api/v1/odd", FakeResponse{200, R"({"kind":7,"name":"x"})"});
  platform_.Route("GET", "/api/v1/gone", FakeResponse{404, R"({"message":"gone"})"});
  struct Case {
    const char* what;
    bool plan;
    const char* id;
    std::string name;            // when found
    // An empty type means that the call has to succeed, even when the name it returns is empty, as
    // for the service without a name.
    std::string not_found_type;  // when a ModelNotFoundError
  } cases[] = {
      {"plan as service", false, "plan-1", "", "Service"},
      {"service without name", false, "svc-1", "", ""},
      {"kind not a string", false, "odd", "", "Service"},
      {"plan", true, "plan-1", "lite", ""},
      {"service as plan", true, "svc-1", "", "Service plan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto name = c.plan ? repo_->GetServicePlanName(c.id) : repo_->GetServiceName(c.id);
    if (c.not_found_type.empty()) {
      ASSERT_TRUE(name.has_value()) << name.error().message();
      EXPECT_EQ(*name, c.name);
    } else {
      ASSERT_FALSE(name.has_value());
      ASSERT_NE(NotFound(name.error()), nullptr) << name.error().message();
      EXPECT_EQ(NotFound(name.error())->ModelType, c.not_found_type);
    }
  }
  // GetServiceName does not translate a 404, unlike Get and GetServicePlan, so callers see the
  // server's own error.
  auto gone = repo_->GetServiceName("gone");
  ASSERT_FALSE(gone.has_value());
  EXPECT_EQ(NotFound(gone.error()), nullptr) << "a 404 stays the service's error";
}

TEST_F(ResourceCatalogRepositoryTest, GetsAPlanAndMapsA404ToNotFound) {
  platform_.Route("GET", "/api/v1/plan-1", FakeResponse{200, R"({"id":"plan-1","name":"lite"})"});
  auto plan = repo_->GetServicePlan("plan-1");
  ASSERT_TRUE(plan.has_value()) << plan.error().message();
  EXPECT_EQ(plan->Name, "lite");

  auto missing = repo_->GetServicePlan("nothing");
  ASSERT_FALSE(missing.has_value());
  ASSERT_NE(NotFound(missing.error()), nullptr) << missing.error().message();
  // The type is spelled Service Plan here but Service plan when GetServicePlanName meets the wrong
  // kind, which matters to code that compares the text.
  EXPECT_EQ(NotFound(missing.error())->ModelType, "Service Plan");
}

TEST_F(ResourceCatalogRepositoryTest, PicksTheAliasAtALocationOfTheMatchingDeployment) {
  // The matching deployment d-2 sits on the second page, so the search has to read past d-1. Its
  // ID then forms the path of the alias listing, where a-2 is picked for its location dal.
  ServeEntries("/api/v1/svc-1/deployment",
               {Deployment("d-1", "eu-gb", "eu-gb"), Deployment("d-2", "us-south", "us-south")}, 1);
  ServeEntries("/api/v1/d-2/alias",
               {Deployment("a-1", "x", "eu-gb"), Deployment("a-2", "y", "dal")}, 5);

  auto alias = repo_->GetDeploymentAlias("svc-1", "us-south", "dal");
  ASSERT_TRUE(alias.has_value()) << alias.error().message();
  ASSERT_TRUE(alias->has_value());
  EXPECT_EQ((*alias)->Metadata.Deployment.DeploymentID, "a-2");
  // The asterisk is sent as it is here, whereas Get and FindByName send it as %2A.
  EXPECT_EQ(platform_.LastRequest().query, "include=*");

  // A deployment without an alias at the location is a success with an empty optional; just a
  // missing deployment, as in the next call, is an error.
  auto no_alias = repo_->GetDeploymentAlias("svc-1", "us-south", "ams");
  ASSERT_TRUE(no_alias.has_value()) << no_alias.error().message();
  EXPECT_FALSE(no_alias->has_value());

  auto no_deployment = repo_->GetDeploymentAlias("svc-1", "US-SOUTH", "dal");
  ASSERT_FALSE(no_deployment.has_value());
  ASSERT_NE(NotFound(no_deployment.error()), nullptr) << no_deployment.error().message();
  EXPECT_EQ(NotFound(no_deployment.error())->ModelType, "Service Deployment");
  EXPECT_EQ(NotFound(no_deployment.error())->ModelName, "US-SOUTH");
}

}  // namespace
}  // namespace zt::api::repositories
