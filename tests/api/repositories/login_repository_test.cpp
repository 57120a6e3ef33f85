/*
 * Tests how login addresses are found. The login repository reads the prompts from the login host
 * and saves the UAA address in the shared config, while the factory turns an IAM endpoint into
 * token and passcode endpoints plus a repository that uses them. The factory either asks the
 * discovery document or, when told to skip it, appends fixed paths. Most checks concern what is
 * left unchanged or refused when a reply is unusable.
 */
#include "api/repositories/login_repository.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "sdk/authentication/iam_auth_repository.h"

namespace zt::api::repositories {
namespace {

using testing::PlatformTest;
using zt::testing::FakeResponse;

class LoginRepositoryTest : public PlatformTest {
 protected:
  std::unique_ptr<LoginRepository> login_ = NewLoginRepository(*config_, *rest_);
  // The factory is given no config, so the endpoints it finds come back in the Info of its result
  // instead of being stored.
  std::unique_ptr<IAMRepositoryFactory> factory_ = NewIAMRepositoryFactory(*rest_);
};

TEST_F(LoginRepositoryTest, ParsesThePromptsAndStoresTheUAALink) {
  // Each prompt is a list of type and text. The third entry of "passcode" is ignored, the unknown
  // type "select" becomes an empty type, and "single" is dropped because it has no text.
  testing::RouteLoginPrompts(platform_, Host("login"),
                             {{"username", {"text", "Email"}},
                              {"passcode", {"password", "One Time Code", "extra"}},
                              {"choice", {"select", "Pick one"}},
                              {"single", {"text"}}},
                             "https://uaa.example");
  auto prompts = login_->GetLoginPromptsAndSaveUAAServerURL();
  ASSERT_TRUE(prompts.has_value()) << prompts.error().message();
  // The extra parentheses keep the commas inside the braces from being read as macro arguments.
  EXPECT_EQ(*prompts, (std::map<std::string, api::models::LoginPrompt>{
                          {"choice", {"", "Pick one"}},
                          {"passcode", {"PASSWORD", "One Time Code"}},
                          {"username", {"TEXT", "Email"}}}));
  EXPECT_EQ(config_->UAAEndpoint(), "https://uaa.example");
  auto request = platform_.LastRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/login");
  EXPECT_EQ(request.host, Host("login"));
  EXPECT_FALSE(request.HasHeader("Authorization"));
}

TEST_F(LoginRepositoryTest, WithoutAUAALinkTheAuthorizationEndpointIsTheUAA) {
  // A missing link and an empty one must both lead to the fallback.
  for (const std::string& links : {std::string(R"({})"), std::string(R"({"uaa":""})")}) {
    SCOPED_TRACE(links);
    // Reset on each pass; otherwise the second pass could succeed on the value the first one
    // stored.
    config_->SetUAAEndpoint("https://before.example");
    platform_.Route("GET", "/login", FakeResponse{200, R"({"prompts":{},"links":)" + links + "}"});
    ASSERT_TRUE(login_->GetLoginPromptsAndSaveUAAServerURL().has_value());
    EXPECT_EQ(config_->UAAEndpoint(), Url("login"));
  }
}

TEST_F(LoginRepositoryTest, AFailedLookupStoresNothing) {
  struct Case {
    std::string name;
    FakeResponse reply;
    // A fragment to look for in the message, not the whole message.
    std::string error;
  };
  // The three failures occur at different stages: the HTTP status, the JSON syntax, and the shape
  // of "prompts", which is an array here instead of an object.
  const std::vector<Case> cases = {
      {"error status", {503, "busy"}, "busy"},
      {"html", {200, "<html>", "text/html"}, "invalid character"},
      {"prompts no object", {200, R"({"prompts":[1]})"}, "prompts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config_->SetUAAEndpoint("https://before.example");
    platform_.Route("GET", "/login", c.reply);
    auto prompts = login_->GetLoginPromptsAndSaveUAAServerURL();
    ASSERT_FALSE(prompts.has_value());
    EXPECT_NE(prompts.error().message().find(c.error), std::string::npos)
        << prompts.error().message();
    // The address may be stored only once the whole reply has proved usable, so the old value has
    // to survive each case.
    EXPECT_EQ(config_->UAAEndpoint(), "https://before.example");
  }
}

TEST_F(LoginRepositoryTest, DiscoveryGivesTheEndpointsAndARepositoryOnThem) {
  const std::string token = Url("tokens") + "/identity/token";
  struct Case {
    std::string name;
    nlohmann::ordered_json document;
    // The passcode endpoint expected in the result, whether read from the document or derived.
    std::string passcode;
  };
  // Without a passcode key the endpoint is derived from the token endpoint: its /identity/token
  // becomes /identity/passcode on the "tokens" host, not on the "iam" host that was asked. When
  // the key is present, either spelling is accepted and its value is used as given.
  const std::vector<Case> cases = {
      {"only a token endpoint", {{"token_endpoint", token}}, Url("tokens") + "/identity/passcode"},
      {"passcode key in lower case",
       {{"token_endpoint", token}, {"passcodeendpoint", "https://p.example/x"}},
       "https://p.example/x"},
      {"passcode key as named",
       {{"token_endpoint", token}, {"PasscodeEndpoint", "https://q/y"}},
       "https://q/y"},
  };
  platform_.ServeIdentityTokens();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RouteIAMDiscovery(platform_, Host("iam"), c.document);
    // The false asks for discovery; passing true skips it, as the last test does.
    auto created = factory_->CreateIAMRepository(Url("iam"), false);
    ASSERT_TRUE(created.has_value()) << created.error().message();
    EXPECT_EQ(created->Info, (api::models::IAMInfo{token, c.passcode}));
    ASSERT_NE(created->Repository, nullptr);
    // Drops the discovery request, so the host checked below can only come from the
    // authentication.
    platform_.ClearRequests();
    auto tokens = created->Repository->AuthenticatePassword("user@example.com", "secret-password");
    ASSERT_TRUE(tokens.has_value()) << tokens.error().message();
    EXPECT_EQ(platform_.LastRequest().host, Host("tokens"));
  }
}

TEST_F(LoginRepositoryTest, DiscoveryRefusesAnUncheckedTokenEndpoint) {
  struct Case {
    std::string name;
    std::string iam_endpoint;
    std::optional<std::string> token_endpoint;  // nullopt: the key is missing
    bool accepted;
  };
  // The token endpoint must be an absolute https URL with a host, because credentials are sent
  // there. Plain http is accepted only in the last case, where the IAM endpoint itself is http.
  const std::vector<Case> cases = {
      {"http from an https endpoint", Url("iam"), "http://tokens.example/identity/token", false},
      {"empty", Url("iam"), "", false},
      {"missing", Url("iam"), std::nullopt, false},
      {"relative", Url("iam"), "/identity/token", false},
      {"no host", Url("iam"), "https:///identity/token", false},
      {"another scheme", Url("iam"), "ftp://tokens.example/t", false},
      {"http from an http endpoint", platform_.http_url(), "http://tokens.example/identity/token",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A default-constructed JSON value is null and would dump as "null", so the "missing" case
    // needs an explicit empty object.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    // Tests only whether a value is present, so the "empty" case still writes the key, with an
    // empty string.
    if (c.token_endpoint) document["token_endpoint"] = *c.token_endpoint;
    // Registered without a host, so the same reply serves both the https and the http endpoint.
    platform_.Route("GET", "/identity/.well-known/openid-configuration",
                    FakeResponse{200, document.dump()});
    auto created = factory_->CreateIAMRepository(c.iam_endpoint, false);
    if (c.accepted) {
      EXPECT_TRUE(created.has_value()) << created.error().message();
      continue;
    }
    ASSERT_FALSE(created.has_value());
    // A missing key and an empty one give the same text, with nothing between the quotes.
    EXPECT_EQ(created.error().message(), "Could not get IAM configuration: the token endpoint '" +
                                             c.token_endpoint.value_or("") +
                                             "' is not an https URL with a host");
  }
}

TEST_F(LoginRepositoryTest, AFailedDiscoveryGivesNoRepository) {
  // The percent sign shows that the reply is carried into the message as plain text; used as a
  // format string, "% b" could be altered.
  platform_.RouteForHost(Host("iam"), "GET", "/identity/.well-known/openid-configuration",
                         FakeResponse{500, "100% broken"});
  auto created = factory_->CreateIAMRepository(Url("iam"), false);
  ASSERT_FALSE(created.has_value());
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(created.error().message().rfind("Could not get IAM configuration: ", 0), 0u);
  EXPECT_NE(created.error().message().find("100% broken"), std::string::npos);

  platform_.RouteForHost(Host("iam"), "GET", "/identity/.well-known/openid-configuration",
                         FakeResponse{200, "not json"});
  // A 200 reply that is not JSON counts as a failed discovery and gets the same prefix.
  created = factory_->CreateIAMRepository(Url("iam"), false);
  ASSERT_FALSE(created.has_value());
  EXPECT_EQ(created.error().message().rfind("Could not get IAM configuration: ", 0), 0u);
}

TEST_F(LoginRepositoryTest, SkippedDiscoveryUsesTheFixedPathsAsTheyAre) {
  for (const std::string& endpoint :
       {std::string("https://iam.example"), std::string("https://iam.example/")}) {
    SCOPED_TRACE(endpoint);
    auto created = factory_->CreateIAMRepository(endpoint, true);
    ASSERT_TRUE(created.has_value()) << created.error().message();
    EXPECT_EQ(created->Info.TokenEndpoint, endpoint + "/identity/token");
    EXPECT_EQ(created->Info.PasscodeEndpoint, endpoint + "/identity/passcode");
    EXPECT_NE(created->Repository, nullptr);
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::api::repositories
