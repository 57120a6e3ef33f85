/*
 * Runs the service key and service binding repositories against a fake resource controller and
 * checks both the requests that reach it and the values or errors handed back. A test registers
 * its routes on platform_, calls keys_ or bindings_, which share one API client, and then reads
 * the recorded requests. Routes must exist before the call they answer. Results hold either a
 * value or an error, so has_value() is asserted before one of them is read.
 */
#include "api/repositories/service_key_repository.h"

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

using api::models::resource::CreateServiceBindingRequest;
using api::models::resource::CreateServiceKeyRequest;
using api::models::resource::ServiceBinding;
using testing::PageLayout;
using testing::PlatformTest;
using testing::RoutePagedListing;
using testing::ScopedEnv;
using zt::testing::FakeResponse;

// The id and name are pasted into the JSON unescaped, so they must not contain quotes or
// backslashes. The fixed credentials object is what the create test reads back.
std::string Key(const std::string& id, const std::string& name) {
  return R"({"id":")" + id + R"(","name":")" + name +
         R"(","created_at":"2018-03-05T14:07:09Z","credentials":{"password":"p"}})";
}

class ServiceKeyRepositoryTest : public PlatformTest {
 protected:
  // This body runs after the member initializers below, so the token is set when client_ already
  // exists. The Authorization check in the paging test therefore depends on the client reading the
  // token after its construction.
  ServiceKeyRepositoryTest() { config_->SetIAMToken("bearer iam-token"); }

  // Members are initialised in declaration order, so the endpoint is overridden before the client
  // is built. The repositories are made from *client_ and must stay declared after it.
  ScopedEnv endpoint_{"RESOURCE_CONTROLLER_ENDPOINT", Url("rc")};
  std::unique_ptr<clients::APIClient> client_ =
      clients::NewResourceControllerClient(*config_, *rest_);
  std::unique_ptr<ServiceKeyRepository> keys_ = NewServiceKeyRepository(*client_);
  std::unique_ptr<ServiceBindingRepository> bindings_ = NewServiceBindingRepository(*client_);
};

TEST_F(ServiceKeyRepositoryTest, GetKeysReadsEveryPageAndMatchesTheNameInAnyCase) {
  // Three keys at two per page take two requests. The names "Creds" and "creds" lie on different
  // pages, so a lookup that stopped after page one would miss k-3.
  RoutePagedListing(platform_, PageLayout::kNextURL, "/v1/resource_keys",
                    {Key("k-1", "Creds"), Key("k-2", "other"), Key("k-3", "creds")}, 2);
  struct Case {
    // An empty name filters nothing out.
    std::string name;
    std::vector<std::string> ids;
  } cases[] = {{"", {"k-1", "k-2", "k-3"}}, {"creds", {"k-1", "k-3"}}, {"none", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the count of two below would include the requests of the earlier cases.
    platform_.ClearRequests();
    auto keys = keys_->GetKeys(c.name);
    ASSERT_TRUE(keys.has_value()) << keys.error().message();
    std::vector<std::string> ids;
    for (const auto& key : *keys) ids.push_back(key.ID());
    EXPECT_EQ(ids, c.ids);
    auto requests = platform_.RequestsTo("GET", "/v1/resource_keys");
    // Both pages are read even when no key matches. The first request has an empty query, so the
    // name is not sent as a filter there.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].query, "");
    EXPECT_EQ(requests[0].host, Host("rc"));
    EXPECT_EQ(requests[0].Header("Authorization"), "bearer iam-token");
  }
}

TEST_F(ServiceKeyRepositoryTest, DeletesCarryTheEscapedIdInThePathAndTheIdQueryKey) {
  // The wildcard answers whichever escaped form arrives, which leaves the exact path to the checks
  // below.
  platform_.Route("DELETE", "/v1/resource_keys/*", FakeResponse{204, ""});
  platform_.Route("DELETE", "/v1/resource_bindings/*", FakeResponse{204, ""});
  ASSERT_TRUE(keys_->DeleteKey("k/1 &x").has_value());
  auto request = platform_.LastRequest();
  // In the path the slash becomes %2F and the blank %20, while the ampersand may stay. In the
  // query an unescaped ampersand would end the value at "k/1 ", so reading back the full id shows
  // that it was escaped.
  EXPECT_EQ(request.path, "/v1/resource_keys/k%2F1%20&x");
  EXPECT_EQ(request.Query("id"), "k/1 &x");
  ASSERT_TRUE(bindings_->DeleteBinding("b/1").has_value());
  request = platform_.LastRequest();
  EXPECT_EQ(request.path, "/v1/resource_bindings/b%2F1");
  EXPECT_EQ(request.query, "id=b%2F1");
  // An empty id has to come back as an error, not as a successful delete.
  EXPECT_FALSE(keys_->DeleteKey("").has_value());
}

TEST_F(ServiceKeyRepositoryTest, A404OfOneKeyOrBindingStaysTheControllersError) {
  platform_.Route("GET", "/v1/resource_keys/k-1",
                  FakeResponse{404, R"({"message":"Key not found"})"});
  platform_.Route("GET", "/v1/resource_bindings/b-1",
                  FakeResponse{404, R"({"message":"Binding not found"})"});
  auto key = keys_->GetKey("k-1");
  ASSERT_FALSE(key.has_value());
  // A null detail means the error does not carry the not-found type, so callers cannot recognise a
  // missing key by it and get the controller's own message instead.
  EXPECT_EQ(key.error().Detail<runtime::error_kinds::ModelNotFoundError>(), nullptr);
  EXPECT_NE(key.error().message().find("Key not found"), std::string::npos)
      << key.error().message();
  auto binding = bindings_->GetBinding("b-1");
  ASSERT_FALSE(binding.has_value());
  EXPECT_EQ(binding.error().Detail<runtime::error_kinds::ModelNotFoundError>(), nullptr);
  EXPECT_NE(binding.error().message().find("Binding not found"), std::string::npos);
}

TEST_F(ServiceKeyRepositoryTest, CreateBodiesLeaveEmptyParametersOut) {
  // The key reply includes credentials, whereas the binding reply has nothing but an id and must
  // still decode.
  platform_.Route("POST", "/v1/resource_keys", FakeResponse{201, Key("k-9", "creds")});
  platform_.Route("POST", "/v1/resource_bindings", FakeResponse{201, R"({"id":"b-9"})"});
  auto alias = sdk::crn::Parse("crn:v1:zantrel:public:cf:us-south:a/acc::alias:a-1").value();
  auto app =
      sdk::crn::Parse("crn:v1:zantrel:public:cf:us-south:s/sp::cf-application:app-1").value();
  api::models::resource::JsonObject params(nlohmann::ordered_json::parse(R"({"role_crn":"r"})"));

  auto key = keys_->CreateKey(CreateServiceKeyRequest{"creds", alias, {}});
  ASSERT_TRUE(key.has_value()) << key.error().message();
  EXPECT_EQ(key->Credentials.value().dump(), R"({"password":"p"})");
  // Comparing the whole text pins the field order as well as the absence of "parameters", which
  // must appear neither as null nor as an empty object.
  EXPECT_EQ(
      platform_.LastRequest().body,
      R"({"name":"creds","source_crn":"crn:v1:zantrel:public:cf:us-south:a/acc::alias:a-1"})");
  ASSERT_TRUE(keys_->CreateKey(CreateServiceKeyRequest{"creds", alias, params}).has_value());
  // Given parameters follow source_crn and keep their nested object as it was passed.
  EXPECT_EQ(platform_.LastRequest().body,
            R"({"name":"creds","source_crn":"crn:v1:zantrel:public:cf:us-south:a/acc::alias:a-1",)"
            R"("parameters":{"role_crn":"r"}})");

  auto binding = bindings_->CreateBinding(CreateServiceBindingRequest{alias, app, {}});
  ASSERT_TRUE(binding.has_value()) << binding.error().message();
  EXPECT_EQ(binding->ID(), "b-9");
  EXPECT_EQ(platform_.LastRequest().body,
            R"({"source_crn":"crn:v1:zantrel:public:cf:us-south:a/acc::alias:a-1",)"
            R"("target_crn":"crn:v1:zantrel:public:cf:us-south:s/sp::cf-application:app-1"})");
}

TEST_F(ServiceKeyRepositoryTest, ListBindingsStopsWhenTheStepSaysSo) {
  // With one binding per page, stopping at the first one must also save the request for the second
  // page.
  RoutePagedListing(platform_, PageLayout::kNextURL, "/v1/resource_bindings",
                    {R"({"id":"b-1"})", R"({"id":"b-2"})", R"({"id":"b-3"})"}, 1);
  std::vector<std::string> seen;
  auto walked = bindings_->ListBindings([&seen](const ServiceBinding& binding) {
    seen.push_back(binding.ID());
    // Returning false ends the walk, and ending it this way still counts as success.
    return false;
  });
  ASSERT_TRUE(walked.has_value()) << walked.error().message();
  EXPECT_EQ(seen, std::vector<std::string>{"b-1"});
  EXPECT_EQ(platform_.RequestsTo("GET", "/v1/resource_bindings").size(), 1u);
  EXPECT_EQ(platform_.LastRequest().query, "");

  seen.clear();
  // The same route now serves a full walk, as the callback keeps returning true and the order of
  // the pages is preserved.
  ASSERT_TRUE(bindings_
                  ->ListBindings([&seen](const ServiceBinding& binding) {
                    seen.push_back(binding.ID());
                    return true;
                  })
                  .has_value());
  EXPECT_EQ(seen, (std::vector<std::string>{"b-1", "b-2", "b-3"}));
}

}  // namespace
}  // namespace zt::api::repositories
