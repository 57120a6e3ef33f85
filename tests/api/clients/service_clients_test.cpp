// The eleven configured clients against the fake platform: where each one sends its
// requests, which token it presents, its hook, and how it words its service's errors.
#include "api/clients/service_clients.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/support/platform_fixture.h"

namespace zt::api::clients {
namespace {

using testing::PlatformTest;
using testing::ScopedEnv;
using zt::testing::FakeResponse;

using Constructor = std::function<std::unique_ptr<APIClient>(ReadWriter&, const rest::Client&)>;

struct ClientCase {
  std::string name;
  // Called afresh in each test round with the fixture's configuration and REST client.
  Constructor make;
  std::string label;          // the host label its requests go to
  std::string authorization;  // the token it presents
  std::string error_body;     // an error record of its service
  std::string message;        // what the user sees for it (status 400)
};

// The two tokens differ in the case of "bearer" as well as in their text, and headers are compared
// exactly. The lower-case spelling also matters to the container client, which drops that prefix
// for one of its headers.
const std::string kUAA = "bearer uaa-token";
const std::string kIAM = "Bearer iam-token";

// Gives the wording most clients share, with the status fixed at 400 and a closing full stop: "100
// bad" ends as "Status code: 400; description: 100 bad."
std::string ServerText(const std::string& message) {
  return "Error response from server. Status code: 400; description: " + message + ".";
}

// The expected messages differ in what precedes the service's text. The controller and identity
// clients put the record's own code first (100, E1), the resource manager, resource controller and
// catalog put the HTTP status 400 there, and account v1 leaves its error_code out. The container
// client has a sentence of its own, so it does not go through ServerText.
std::vector<ClientCase> Cases() {
  return {
      {"proxy", NewKVRPAPIClient, "kvrp", kUAA, R"({"error":"bad region"})",
       ServerText("bad region")},
      {"controller", NewCCAPIClient, "api", kUAA, R"({"code":100,"description":"bad"})",
       ServerText("100 bad")},
      {"usage", NewUsageAPIClient, "rated-usage", kUAA, R"({"message":"no usage"})",
       ServerText("no usage")},
      {"account v2", NewV2AccountAPIClient, "accountmanagement", kUAA,
       R"({"error_description":"bad account"})", ServerText("bad account")},
      {"account v1", NewV1AccountAPIClient, "accountmanagement", kIAM,
       R"({"error_code":"X","message":"m"})", ServerText("m")},
      {"container", NewContainerAPIClient, "containers-api", kUAA, R"({"message":"no group"})",
       "Server error, status code: 400, message: no group"},
      {"console", NewConsoleAPIClient, "console", kUAA, R"({"message":"no template"})",
       ServerText("no template")},
      {"identity", NewIAMAPIClient, "iam", kIAM, R"({"errorCode":"E1","errorMessage":"denied"})",
       ServerText("E1 denied")},
      {"resource manager", NewResourceManagerClient, "resource-manager", kIAM,
       R"({"message":"no group"})", ServerText("400 no group")},
      {"resource controller", NewResourceControllerClient, "resource-controller", kIAM,
       R"({"message":"no instance"})", ServerText("400 no instance")},
      {"catalog", NewResourceCatalogClient, "resource-catalog", kIAM, R"({"message":"no entry"})",
       ServerText("400 no entry")},
  };
}

class ServiceClientsTest : public PlatformTest {
 protected:
  // Runs after the ScopedEnv members below are built, so the environment is already settled when
  // the configuration is filled in.
  ServiceClientsTest() {
    config_->SetUAAToken(kUAA);
    config_->SetIAMToken(kIAM);
    config_->SetConsoleEndpoint(Url("console"));
  }

  // These are the variables that the override test sets. A value inherited from the shell running
  // the tests would send a client to another host and break the host checks, so each is held
  // without a value here.
  ScopedEnv console_{"CONSOLE_API_ENDPOINT", std::nullopt};
  ScopedEnv kvrp_{"KVRP_ENDPOINT", std::nullopt};
  ScopedEnv manager_{"RESOURCE_MANAGER_ENDPOINT", std::nullopt};
  ScopedEnv controller_{"RESOURCE_CONTROLLER_ENDPOINT", std::nullopt};
  ScopedEnv catalog_{"RESOURCE_CATALOG_ENDPOINT", std::nullopt};
};

TEST_F(ServiceClientsTest, EachClientReachesItsServiceWithItsToken) {
  platform_.Route("GET", "/ping", FakeResponse{200, "{}"});
  for (const auto& c : Cases()) {
    // Forgets the previous client's request, so that LastRequest below can come from this client
    // alone.
    platform_.ClearRequests();
    auto client = c.make(*config_, *rest_);
    Reply reply = client->Get("/ping");
    ASSERT_TRUE(reply.ok()) << c.name << ": " << reply.error->message();
    auto request = platform_.LastRequest();
    EXPECT_EQ(request.host, Host(c.label)) << c.name;
    EXPECT_EQ(request.Header("Authorization"), c.authorization) << c.name;
    // The base URL is checked besides the host, as callers can read it without sending anything.
    EXPECT_EQ(client->BaseURL(), Url(c.label)) << c.name;
  }
}

TEST_F(ServiceClientsTest, EachClientWordsItsServicesErrors) {
  for (const auto& c : Cases()) {
    // Registered again in every round, because the same path has to answer with the error record
    // of the client being tested.
    platform_.Route("GET", "/fail", FakeResponse{400, c.error_body});
    auto client = c.make(*config_, *rest_);
    Reply reply = client->Get("/fail");
    ASSERT_FALSE(reply.ok()) << c.name;
    EXPECT_EQ(reply.error->message(), c.message) << c.name;
    // The response stays available beside the error, so a caller can still branch on the status.
    EXPECT_EQ(reply.response.status_code, 400) << c.name;
  }
}

TEST_F(ServiceClientsTest, EnvironmentOverridesRedirectTheirClients) {
  platform_.Route("GET", "/ping", FakeResponse{200, "{}"});
  struct Override {
    std::string variable;
    Constructor make;
  };
  const std::vector<Override> overrides = {
      {"CONSOLE_API_ENDPOINT", NewConsoleAPIClient},
      {"KVRP_ENDPOINT", NewKVRPAPIClient},
      {"RESOURCE_MANAGER_ENDPOINT", NewResourceManagerClient},
      {"RESOURCE_CONTROLLER_ENDPOINT", NewResourceControllerClient},
      {"RESOURCE_CATALOG_ENDPOINT", NewResourceCatalogClient},
  };
  for (const auto& o : overrides) {
    // Set before the client is made and kept until its request has been sent, so the check holds
    // whether the variable is read on construction or on sending. It goes out of scope with the
    // round, before the next variable is tried.
    ScopedEnv set(o.variable, Url("elsewhere"));
    auto client = o.make(*config_, *rest_);
    ASSERT_TRUE(client->Get("/ping").ok()) << o.variable;
    EXPECT_EQ(platform_.LastRequest().host, Host("elsewhere")) << o.variable;
  }
}

TEST_F(ServiceClientsTest, IdentityClientFallsBackToTheUAAToken) {
  // An empty IAM token counts as none, and the UAA token is then sent unchanged, prefix included.
  config_->SetIAMToken("");
  platform_.Route("GET", "/ping", FakeResponse{200, "{}"});
  ASSERT_TRUE(NewIAMAPIClient(*config_, *rest_)->Get("/ping").ok());
  EXPECT_EQ(platform_.LastRequest().Header("Authorization"), kUAA);
}

TEST_F(ServiceClientsTest, ConsoleClientAddsTheRegionID) {
  platform_.Route("GET", "/rest/templates", FakeResponse{200, "[]"});
  auto client = NewConsoleAPIClient(*config_, *rest_);
  // No region is set yet, so the query must arrive as it was written.
  ASSERT_TRUE(client->Get("/rest/templates?a=1").ok());
  EXPECT_EQ(platform_.LastRequest().query, "a=1");
  // The region is set after the client was made, so the hook has to read the configuration at
  // request time. Its ID holds colons and a space to show the escaping (%3A and +). An env_id
  // already in the query is kept, and the region's is appended as a second value instead of
  // replacing it.
  config_->SetRegion({"qelt:rk:eu gb", "eu-gb", "public"});
  ASSERT_TRUE(client->Get("/rest/templates?env_id=first").ok());
  EXPECT_EQ(platform_.LastRequest().query, "env_id=first&env_id=qelt%3Ark%3Aeu+gb");
}

TEST_F(ServiceClientsTest, ContainerClientAddsTokenAndSpaceHeaders) {
  platform_.Route("GET", "/v2/containers/groups", FakeResponse{200, "[]"});
  auto client = NewContainerAPIClient(*config_, *rest_);
  ASSERT_TRUE(client->Get("/v2/containers/groups").ok());
  auto request = platform_.LastRequest();
  // X-Auth-Token carries the bare token without "bearer ", while Authorization keeps the full
  // text.
  EXPECT_EQ(request.Header("X-Auth-Token"), "uaa-token");
  EXPECT_EQ(request.Header("Authorization"), kUAA);
  // Without a targeted space the project header is there, empty.
  rest::Request bare("GET", "https://x.example/");
  // Runs the hook directly on a request that is never sent. Values returns a list, so a header
  // that is present but empty gives one empty string, where a header that is absent would give
  // none.
  ASSERT_TRUE(NewContainerHook(*config_)(bare).has_value());
  EXPECT_EQ(bare.header().Values("X-Auth-Project-Id"), std::vector<std::string>{""});

  // The prefix is matched by case: "Bearer other" does not start with "bearer " and so passes
  // through whole. Token and space both change under an existing client, which must pick them up
  // on its next request.
  config_->SetUAAToken("Bearer other");
  config_->SetSpaceFields({"space-guid", "dev", false});
  ASSERT_TRUE(client->Get("/v2/containers/groups").ok());
  request = platform_.LastRequest();
  EXPECT_EQ(request.Header("X-Auth-Token"), "Bearer other");
  EXPECT_EQ(request.Header("X-Auth-Project-Id"), "space-guid");
}

TEST_F(ServiceClientsTest, ClientsFollowAChangedAPIEndpoint) {
  zt::testing::FakePlatform other;
  other.Route("GET", "/ping", FakeResponse{200, "{}"});
  // Made while the configuration still points at the first platform; the endpoint changes
  // afterwards. The client therefore has to work out its address anew when it sends, putting the
  // kvrp label in place of api.
  auto client = NewKVRPAPIClient(*config_, *rest_);
  config_->SetAPIEndpoint(other.https_url("api"));
  ASSERT_TRUE(client->Get("/ping").ok());
  EXPECT_EQ(other.RequestCount(), 1u);
  // Both platforms use the same host name for the label, so the host alone cannot tell them apart.
  // The request counts show which one was reached.
  EXPECT_EQ(other.LastRequest().host, Host("kvrp"));
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::api::clients
