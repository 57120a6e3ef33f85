/*
 * Tests how service endpoints are found from the configuration and the environment. Two text
 * functions come first: one swaps the first host label, the other also forces https and rejects a
 * result that is no URL. The locator tests then check which source wins: an environment override,
 * a stored endpoint, a fixed catalog address or a derivation from the API endpoint. Several tests
 * empty the API endpoint so that a derived answer is empty and can't be mistaken for another
 * source.
 */
#include "api/endpoints/endpoint_locator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/endpoints/host_label.h"
#include "api/support/api_fixture.h"

namespace zt::api::endpoints {
namespace {

using testing::ScopedEnv;
using testing::TestConfig;

struct DerivationCase {
  std::string api_endpoint;
  std::string expected;  // for the label "iam"
};

TEST(DeriveServiceEndpointTest, ReplacesFirstLabelAndForcesHttps) {
  const std::vector<DerivationCase> cases = {
      {"https://api.eu-gb.zantrel.com", "https://iam.eu-gb.zantrel.com"},
      {"https://api.eu-gb.zantrel.com:8443/some/path",
       "https://iam.eu-gb.zantrel.com:8443/some/path"},
      {"http://api.eu-gb.zantrel.com", "https://iam.eu-gb.zantrel.com"},
      {"api.eu-gb.zantrel.com", "https://iam.eu-gb.zantrel.com"},
      {"api.eu-gb.zantrel.com:8443", "https://iam.eu-gb.zantrel.com:8443"},
      {"https://localhost", "https://localhost"},
      {"http://localhost:8080/path", "https://localhost:8080/path"},
      {"localhost:8080", "https://localhost:8080"},
      {"https://10.0.0.1:443", "https://iam.0.0.1:443"},
      {"https://api.", "https://api."},  // the only dot is the last character
      {"HTTPS://api.zantrel.com", "https://iam.zantrel.com"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeriveServiceEndpoint(c.api_endpoint, "iam"), c.expected) << c.api_endpoint;
  }
}

// The label is replaced first and the result checked afterwards; "port" is not a number, so the
// whole result is dropped.
TEST(DeriveServiceEndpointTest, RewriteThatIsNoUrlGivesEmptyText) {
  EXPECT_EQ(DeriveServiceEndpoint("https://api.zantrel.com:port", "iam"), "");
}

// Unlike the derivation above, this keeps an http scheme or a missing one. The match may start
// later in the text: in "a.\nb.c" the rest after the first dot starts with a line feed, so
// matching moves on, takes "\nb" as the label and leaves "a." in front.
TEST(ReplaceFirstHostLabelTest, BehavesLikeTheRegularExpression) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://api.a.b", "https://console.a.b"},
      {"http://api.a.b", "http://console.a.b"},
      {"api.a.b", "console.a.b"},
      {"https://.a.b", "console.a.b"},  // no label after the scheme: the scheme goes too
      {"nodot", "nodot"},
      {"trailing.", "trailing."},
      {"a.\nb.c", "a.console.c"},  // "." stops at a line feed; "[^.]" does not
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ReplaceFirstHostLabel(text, "console"), expected) << text;
  }
}

class EndpointLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override { config_->SetAPIEndpoint("https://api.eu-gb.zantrel.com"); }

  TestConfig config_;
  // These variables override derived or stored endpoints, so they are unset for each test; a value
  // on the developer's machine would otherwise change the results.
  ScopedEnv console_{"CONSOLE_API_ENDPOINT", std::nullopt};
  ScopedEnv kvrp_{"KVRP_ENDPOINT", std::nullopt};
  ScopedEnv manager_{"RESOURCE_MANAGER_ENDPOINT", std::nullopt};
  ScopedEnv controller_{"RESOURCE_CONTROLLER_ENDPOINT", std::nullopt};
  ScopedEnv catalog_{"RESOURCE_CATALOG_ENDPOINT", std::nullopt};
};

using Operation = std::function<std::string(const EndpointLocator&)>;

TEST_F(EndpointLocatorTest, DerivesEveryServiceFromTheAPIEndpoint) {
  auto locator = NewEndpointLocator(*config_);
  const std::vector<std::pair<Operation, std::string>> cases = {
      {&EndpointLocator::AccountManagementEndpoint, "https://accountmanagement.eu-gb.zantrel.com"},
      {&EndpointLocator::ContainerEndpoint, "https://containers-api.eu-gb.zantrel.com"},
      {&EndpointLocator::KVRPEndpoint, "https://kvrp.eu-gb.zantrel.com"},
      {&EndpointLocator::ResourceCatalogEndpoint, "https://resource-catalog.eu-gb.zantrel.com"},
      {&EndpointLocator::ResourceControllerEndpoint,
       "https://resource-controller.eu-gb.zantrel.com"},
      {&EndpointLocator::ResourceManagerEndpoint, "https://resource-manager.eu-gb.zantrel.com"},
      {&EndpointLocator::UsageEndpoint, "https://rated-usage.eu-gb.zantrel.com"},
      {&EndpointLocator::VMEndpoint, "https://virtualmachines.eu-gb.zantrel.com"},
      {&EndpointLocator::CFAPIEndpoint, "https://api.eu-gb.zantrel.com"},
  };
  for (const auto& [operation, expected] : cases) EXPECT_EQ(operation(*locator), expected);
  EXPECT_EQ(locator->GetKVRPAPIUrl("/v2/info"), "https://kvrp.eu-gb.zantrel.com/v2/info");
}

TEST_F(EndpointLocatorTest, StoredEndpointsPassUnchanged) {
  config_->SetAuthenticationEndpoint("https://login.example");
  config_->SetUAAEndpoint("https://uaa.example/");
  config_->SetIAMEndpoint("https://iam.example");
  config_->SetConsoleEndpoint("https://console.example");
  auto locator = NewEndpointLocator(*config_);
  EXPECT_EQ(locator->AuthorizationEndpoint(), "https://login.example");
  EXPECT_EQ(locator->UAAEndpoint(), "https://uaa.example/");
  EXPECT_EQ(locator->IAMEndpoint(), "https://iam.example");
  EXPECT_EQ(locator->ConsoleEndpoint(), "https://console.example");
}

// An empty base is not an error: the derived endpoints are empty and GetKVRPAPIUrl returns the
// bare path. The stored IAM endpoint doesn't depend on the API endpoint and still comes through.
TEST_F(EndpointLocatorTest, WithoutAPIEndpointDerivedOperationsAreEmpty) {
  config_->SetAPIEndpoint("");
  config_->SetIAMEndpoint("https://iam.example");
  auto locator = NewEndpointLocator(*config_);
  EXPECT_EQ(locator->KVRPEndpoint(), "");
  EXPECT_EQ(locator->CFAPIEndpoint(), "");
  EXPECT_EQ(locator->UsageEndpoint(), "");
  EXPECT_EQ(locator->GetKVRPAPIUrl("/v2/regions"), "/v2/regions");
  EXPECT_EQ(locator->IAMEndpoint(), "https://iam.example");
}

TEST_F(EndpointLocatorTest, EnvironmentOverridesWinUnchangedAndEmptyOnesAreIgnored) {
  config_->SetAPIEndpoint("");
  const std::vector<std::pair<std::string, Operation>> cases = {
      {"CONSOLE_API_ENDPOINT", &EndpointLocator::ConsoleEndpoint},
      {"KVRP_ENDPOINT", &EndpointLocator::KVRPEndpoint},
      {"RESOURCE_MANAGER_ENDPOINT", &EndpointLocator::ResourceManagerEndpoint},
      {"RESOURCE_CONTROLLER_ENDPOINT", &EndpointLocator::ResourceControllerEndpoint},
      {"RESOURCE_CATALOG_ENDPOINT", &EndpointLocator::ResourceCatalogEndpoint},
  };
  // Created before the variables are set, so the overrides count only if the locator reads the
  // environment on each call.
  auto locator = NewEndpointLocator(*config_);
  for (const auto& [variable, operation] : cases) {
    {
      // The inner block ends this override before the empty one begins. The text is no URL and
      // ends in a slash, so getting it back unchanged shows that overrides are neither checked nor
      // tidied.
      ScopedEnv set(variable, "not a url//x/");
      EXPECT_EQ(operation(*locator), "not a url//x/") << variable;
    }
    ScopedEnv empty(variable, "");
    EXPECT_EQ(operation(*locator), "") << variable;
  }
  ScopedEnv kvrp("KVRP_ENDPOINT", "http://proxy:1");
  EXPECT_EQ(locator->GetKVRPAPIUrl("/v2/info"), "http://proxy:1/v2/info");
}

TEST_F(EndpointLocatorTest, CatalogOfPublicAndStagingCloudsIsFixed) {
  config_->SetAPIEndpoint("");
  auto locator = NewEndpointLocator(*config_);
  // This region and the next differ in their Id alone, so the cloud name, and with it the choice
  // of catalog, comes from the Id.
  config_->SetRegion({"qelt:rk:eu-gb", "eu-gb", "public"});
  EXPECT_EQ(config_->CloudName(), "zantrel");
  EXPECT_EQ(locator->ResourceCatalogEndpoint(), kPublicResourceCatalogEndpoint);
  config_->SetRegion({"qelt:rzone:eu-gb", "eu-gb", "public"});
  EXPECT_EQ(config_->CloudName(), "staging");
  EXPECT_EQ(locator->ResourceCatalogEndpoint(), kStagingResourceCatalogEndpoint);
  // Another letter case is another cloud: derived (here from no endpoint at all).
  config_->SetRegion({"Zantrel:x:eu-gb", "eu-gb", "public"});
  EXPECT_EQ(locator->ResourceCatalogEndpoint(), "");
}

// One locator serves both checks, so it must not keep an endpoint derived earlier.
TEST_F(EndpointLocatorTest, FollowsAChangedAPIEndpoint) {
  auto locator = NewEndpointLocator(*config_);
  EXPECT_EQ(locator->KVRPEndpoint(), "https://kvrp.eu-gb.zantrel.com");
  config_->SetAPIEndpoint("https://api.us-south.zantrel.com");
  EXPECT_EQ(locator->KVRPEndpoint(), "https://kvrp.us-south.zantrel.com");
}

}  // namespace
}  // namespace zt::api::endpoints
