/*
 * Checks that service instances and their bindings are read and written correctly through a real
 * repository and client, with a fake platform supplying the replies. Listings cover two ways to
 * consume the same pages, one collecting instances and one handing each to a callback, and both
 * must agree on filtering and errors. Further tests decode optional and null fields, tell a 404
 * from other failures, and keep ids inside their path segment. The write tests compare whole JSON
 * bodies, which fixes the key order and shows which empty fields are dropped.
 */
#include "api/repositories/service_instance_repository.h"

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

using api::models::resource::CreateServiceInstanceRequest;
using api::models::resource::ServiceInstanceQuery;
using api::models::resource::UpdateServiceInstanceRequest;
using testing::PageLayout;
using testing::PlatformTest;
using testing::RoutePagedListing;
using testing::ScopedEnv;
using zt::testing::FakeResponse;

// The id and name are inserted without JSON escaping. The timestamp is well formed, so items built
// here decode cleanly and a failing listing can be blamed on the other item in it.
std::string Instance(const std::string& id, const std::string& name) {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","created_at":"2018-03-05T14:07:09Z"})";
}

class ServiceInstanceRepositoryTest : public PlatformTest {
 protected:
  // The repository already exists when this runs, yet the requests below carry the token, so the
  // token has to be looked up when a request is made.
  ServiceInstanceRepositoryTest() { config_->SetIAMToken("bearer iam-token"); }

  // Has to come before client_, because members are initialised in declaration order and the
  // client must be created with this endpoint in effect.
  ScopedEnv endpoint_{"RESOURCE_CONTROLLER_ENDPOINT", Url("rc")};
  std::unique_ptr<clients::APIClient> client_ =
      clients::NewResourceControllerClient(*config_, *rest_);
  std::unique_ptr<ServiceInstanceRepository> repo_ = NewServiceInstanceRepository(*client_);
};

TEST_F(ServiceInstanceRepositoryTest, ListsEveryPageAndKeepsExactNamesOnly) {
  // At two per page, the matches i-1 and i-4 fall on different pages, so finding both needs the
  // second request. i-2 is named "DB" and must be skipped, since names are compared here with
  // case.
  RoutePagedListing(
      platform_, PageLayout::kNextURL, "/v1/resource_instances",
      {Instance("i-1", "db"), Instance("i-2", "DB"), Instance("i-3", "web"), Instance("i-4", "db")},
      2);

  auto named = repo_->ListInstances(ServiceInstanceQuery{"", "", "", "db"});

  ASSERT_TRUE(named.has_value()) << named.error().message();
  ASSERT_EQ(named->size(), 2u);
  EXPECT_EQ((*named)[0].ID(), "i-1");
  EXPECT_EQ((*named)[1].ID(), "i-4");
  auto requests = platform_.RequestsTo("GET", "/v1/resource_instances");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].host, Host("rc"));
  // The three filter keys are sent even when they are empty, and the name is not sent at all. The
  // second request carries only page=1, so it follows the link in the reply rather than repeating
  // the filters.
  EXPECT_EQ(requests[0].query, "resource_group_id=&resource_id=&resource_plan_id=");
  EXPECT_EQ(requests[0].Header("Authorization"), "bearer iam-token");
  EXPECT_EQ(requests[1].query, "page=1");

  std::vector<std::string> taken;
  ASSERT_TRUE(repo_
                  ->EachInstance(ServiceInstanceQuery{"", "", "", "db"},
                                 [&](const api::models::resource::ServiceInstance& instance) {
                                   taken.push_back(instance.ID());
                                 })
                  .has_value());
  EXPECT_EQ(taken, (std::vector<std::string>{"i-1", "i-4"}));
  // The collecting call made requests 0 and 1, so index 2 is the callback walk's first request. It
  // starts again at the first page with the same filter keys.
  EXPECT_EQ(platform_.RequestsTo("GET", "/v1/resource_instances")[2].query,
            "resource_group_id=&resource_id=&resource_plan_id=");
}

TEST_F(ServiceInstanceRepositoryTest, SendsTheFilterKeysEncodedAndNeverTheName) {
  // An empty listing is a success with no instances, not an error. The ampersand in "svc&x" has to
  // be encoded, or it would split the value into a second key.
  RoutePagedListing(platform_, PageLayout::kNextURL, "/v1/resource_instances", {}, 2);

  auto none = repo_->ListInstances(ServiceInstanceQuery{"rg 1", "svc&x", "plan/1", "db"});

  ASSERT_TRUE(none.has_value()) << none.error().message();
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(platform_.LastRequest().query,
            "resource_group_id=rg+1&resource_id=svc%26x&resource_plan_id=plan%2F1");
}

TEST_F(ServiceInstanceRepositoryTest, AMalformedTimeOrCrnFailsTheListing) {
  struct Case {
    const char* name;
    // The bad time is not in the timestamp format used elsewhere, and the bad CRN stops after four
    // segments. Each is otherwise a valid JSON object, so the failure comes from decoding the
    // field.
    std::string item;
  } cases[] = {
      {"time", R"({"id":"i-1","created_at":"5 March 2018"})"},
      {"crn", R"({"id":"i-1","target_crn":"crn:v1:too:short"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One item per page puts the good i-0 on the first page and the malformed item on the second,
    // so the error has to replace what was already read.
    RoutePagedListing(platform_, PageLayout::kNextURL, "/v1/resource_instances",
                      {Instance("i-0", "db"), c.item}, 1);
    auto listed = repo_->ListInstances(ServiceInstanceQuery{});
    ASSERT_FALSE(listed.has_value());
    // rfind with position 0 can match only at the start, so this tests for a prefix. The callback
    // walk must then report the very same message.
    EXPECT_EQ(listed.error().message().rfind("Error parsing JSON", 0), 0u)
        << listed.error().message();
    auto each = repo_->EachInstance(ServiceInstanceQuery{},
                                    [](const api::models::resource::ServiceInstance&) {});
    ASSERT_FALSE(each.has_value());
    EXPECT_EQ(each.error().message(), listed.error().message());
  }
}

TEST_F(ServiceInstanceRepositoryTest, ReadsAnInstanceWithItsOptionalFields) {
  // The reply mixes explicit nulls with present values. A null created_at leaves the time unset
  // but the metadata present, and a null dashboard_url counts as absent.
  platform_.Route(
      "GET", "/v1/resource_instances/i-1",
      FakeResponse{200, R"({"id":"i-1","created_at":null,"name":"db","region_id":"us-south",
        "resource_plan_id":"plan-1","resource_group_id":"rg-1",
        "crn":"crn:v1:zantrel:public:cloud-db:us-south:a/acc:i-1::",
        "tags":["a","b"],"parameters":{"big":12345678901234567890,"nested":{"z":1,"a":[true]}},
        "create_time":1520258829000,"state":"active","type":"service_instance",
        "resource_id":"svc-1","dashboard_url":null,
        "last_operation":{"type":"create","state":"succeeded","updated_at":"2018-03-05T14:07:09.5+01:00"},
        "target_crn":"crn:v1:zantrel:public:globalcatalog::a/acc::deployment:zantrel-us-south"})"});

  auto instance = repo_->GetInstance("i-1");

  ASSERT_TRUE(instance.has_value()) << instance.error().message();
  ASSERT_TRUE(instance->Metadata.has_value());
  EXPECT_FALSE(instance->Metadata->CreatedAt.has_value());
  EXPECT_FALSE(instance->DashboardUrl.has_value());
  EXPECT_EQ(instance->Tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(instance->CreateTime, 1520258829000);
  EXPECT_EQ(instance->TargetCrn.Resource(), "zantrel-us-south");
  // The scope segment is "a/acc", and Scope() returns it without the "a/" part.
  EXPECT_EQ(instance->Crn.Scope(), "acc");
  // The big number exceeds the signed 64-bit maximum of 9223372036854775807 but fits an unsigned
  // one, so it must not pass through a signed or floating type. Keeping "z" before "a" shows that
  // parameters hold their original key order.
  EXPECT_EQ(instance->Parameters.value().dump(),
            R"({"big":12345678901234567890,"nested":{"z":1,"a":[true]}})");
  ASSERT_TRUE(instance->LastOperation.has_value());
  // The +01:00 offset is kept as 3600 seconds instead of being lost by converting the time to UTC.
  EXPECT_EQ(instance->LastOperation->UpdatedAt->offset_seconds, 3600);
}

TEST_F(ServiceInstanceRepositoryTest, NotFoundOnlyForA404AndWithTheUnescapedId) {
  platform_.Route("GET", "/v1/resource_instances/a%2Fb",
                  FakeResponse{404, R"({"message":"Instance not found"})"});
  platform_.Route("GET", "/v1/resource_instances/broken",
                  FakeResponse{500, R"({"message":"boom"})"});

  auto missing = repo_->GetInstance("a/b");
  ASSERT_FALSE(missing.has_value());
  const auto* detail = missing.error().Detail<runtime::error_kinds::ModelNotFoundError>();
  ASSERT_NE(detail, nullptr) << missing.error().message();
  EXPECT_EQ(detail->ModelType, "service instance");
  // The request used a%2Fb, but the error gives back the id the caller passed. The 500 below keeps
  // its own message and gains no not-found detail.
  EXPECT_EQ(detail->ModelName, "a/b");

  auto broken = repo_->GetInstance("broken");
  ASSERT_FALSE(broken.has_value());
  EXPECT_EQ(broken.error().Detail<runtime::error_kinds::ModelNotFoundError>(), nullptr);
  EXPECT_NE(broken.error().message().find("boom"), std::string::npos) << broken.error().message();
}

TEST_F(ServiceInstanceRepositoryTest, DeletesRecursivelyOnlyWhenAsked) {
  // The wildcard answers every delete alike, so the recorded path and query are what tell the
  // cases apart.
  platform_.Route("DELETE", "/v1/resource_instances/*", FakeResponse{204, ""});
  struct Case {
    std::string id;
    bool recursive;
    std::string path;
    std::string query;
  } cases[] = {
      {"i-1", false, "/v1/resource_instances/i-1", ""},
      {"i-1", true, "/v1/resource_instances/i-1", "recursive=true"},
      {"x/../../v1/keys", false, "/v1/resource_instances/x%2F..%2F..%2Fv1%2Fkeys", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + (c.recursive ? " recursive" : ""));
    platform_.ClearRequests();
    ASSERT_TRUE(repo_->DeleteInstance(c.id, c.recursive).has_value());
    auto request = platform_.LastRequest();
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.query, c.query);
  }
}

TEST_F(ServiceInstanceRepositoryTest, RefusesAnEmptyIdBeforeSendingAnything) {
  EXPECT_FALSE(repo_->DeleteInstance("", true).has_value());
  EXPECT_FALSE(repo_->GetInstance("").has_value());
  // The record starts empty in each test, so zero means that both calls were refused before
  // reaching the client's transport.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(ServiceInstanceRepositoryTest, WritesTheCreateAndUpdateBodiesWithTheirKeysInOrder) {
  platform_.Route("POST", "/v1/resource_instances", FakeResponse{201, Instance("i-9", "db")});
  platform_.Route("PATCH", "/v1/resource_instances/i-9", FakeResponse{200, Instance("i-9", "new")});
  auto target = sdk::crn::Parse("crn:v1:zantrel:public:globalcatalog::::deployment:us-south");
  ASSERT_TRUE(target.has_value());

  // The empty crn, tags and parameters are omitted from the body, while the target is written as
  // its full CRN text.
  CreateServiceInstanceRequest minimal{"db", "plan-1", "rg-1", "", {}, {}, *target};
  auto created = repo_->CreateInstance(minimal);
  ASSERT_TRUE(created.has_value()) << created.error().message();
  EXPECT_EQ(created->ID(), "i-9");
  EXPECT_EQ(platform_.LastRequest().body,
            R"({"name":"db","resource_plan_id":"plan-1","resource_group_id":"rg-1",)"
            R"("target_crn":"crn:v1:zantrel:public:globalcatalog::::deployment:us-south"})");

  // The crn field is plain text and goes out as given, even though "crn:x" is no complete CRN. An
  // empty string inside a non-empty tag list is kept.
  CreateServiceInstanceRequest full{
      "db",
      "plan-1",
      "rg-1",
      "crn:x",
      {"a", "", "b"},
      api::models::resource::JsonObject(nlohmann::ordered_json::parse(R"({"n":1})")),
      {}};
  ASSERT_TRUE(repo_->CreateInstance(full).has_value());
  // Unlike the other empty fields, an empty target CRN is still written, as bare separators with
  // nothing between them.
  EXPECT_EQ(platform_.LastRequest().body,
            R"({"name":"db","resource_plan_id":"plan-1","resource_group_id":"rg-1",)"
            R"("crn":"crn:x","tags":["a","","b"],"parameters":{"n":1},"target_crn":":::::::::"})");

  struct Case {
    UpdateServiceInstanceRequest request;
    const char* body;
  } updates[] = {
      {{"new", "", {}, {}, 0}, R"({"name":"new"})"},
      {{"", "plan-2", {""}, {}, 1000},
       R"({"resource_plan_id":"plan-2","tags":[""],"update_time":1000})"},
  };
  for (const Case& c : updates) {
    SCOPED_TRACE(c.body);
    auto updated = repo_->UpdateInstance("i-9", c.request);
    ASSERT_TRUE(updated.has_value()) << updated.error().message();
    // The second update sends no name, so "new" can come only from the decoded reply.
    EXPECT_EQ(updated->Name, "new");
    EXPECT_EQ(platform_.LastRequest().body, c.body);
  }
}

TEST_F(ServiceInstanceRepositoryTest, ListsTheBindingsOfAnInstanceOverEveryPage) {
  // The id sits in the middle of this path, so its slash must be escaped for the bindings suffix
  // to stay in place. Each of the three items lacks some fields, b-3 having just an id, and all
  // must still decode across the two pages.
  RoutePagedListing(
      platform_, PageLayout::kNextURL, "/v1/resource_instances/i%2F1/resource_bindings",
      {R"({"id":"b-1","source_crn":"crn:v1:zantrel:public:cf:us-south:s/space::alias:a-1"})",
       R"({"id":"b-2","credentials":{"password":"p"}})", R"({"id":"b-3"})"},
      2);

  auto bindings = repo_->GetBindings("i/1");

  ASSERT_TRUE(bindings.has_value()) << bindings.error().message();
  ASSERT_EQ(bindings->size(), 3u);
  EXPECT_EQ((*bindings)[0].SourceCrn.Resource(), "a-1");
  EXPECT_EQ((*bindings)[1].Credentials.value().dump(), R"({"password":"p"})");
  EXPECT_EQ((*bindings)[2].ID(), "b-3");
}

}  // namespace
}  // namespace zt::api::repositories
