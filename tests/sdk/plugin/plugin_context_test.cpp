/*
 * Covers the view of the CLI that a plug-in gets: settings from the core configuration, overrides
 * from the environment, and token refreshes that go over HTTP and are written back. The context is
 * built over the same configuration object that the tests change, so a value set there must show
 * up in the next call. The refresh cases add a fake platform whose IAM and login hosts answer with
 * scripted replies, then check both the request sent and the tokens stored.
 */
#include "sdk/plugin/plugin_context.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "sdk/configuration/core_config/repository.h"
#include "sdk/http/http_fixture.h"
#include "sdk/rest/client.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::sdk::plugin {
namespace {

using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::TempDir;

// Sets a variable for the test's duration; nullopt unsets it.
using zt::testing::ScopedEnv;

class PluginContextTest : public ::testing::Test {
 protected:
  PluginContextTest() {
    // The callback drops errors that the store reports; the tests judge by the values read back.
    config_ = configuration::core_config::NewCoreConfigFromPath(
        dir_.Path("cf/config.json"), dir_.Path("config.json"), [](const Error&) {});
    client_ = std::make_shared<rest::Client>(http::testing::TrustingClient(), http::Header{});
    context_ = NewPluginContext(dir_.Path("plugins/p"), *config_, client_);
  }

  TempDir dir_;
  std::unique_ptr<configuration::core_config::ReadWriter> config_;
  std::shared_ptr<rest::Client> client_;
  // Declared last, so it is destroyed first, ahead of the configuration it was built over.
  std::unique_ptr<PluginContext> context_;
};

TEST_F(PluginContextTest, EnvironmentOverridesOnlyWhenNotEmpty) {
  config_->SetTrace("true");
  config_->SetColorEnabled("false");
  struct Case {
    std::optional<std::string> value;
    std::string trace, color, cli_name, ns;
  };
  // A variable set to an empty string acts like an unset one: stored values apply, the name falls
  // back to "zt" and the namespace to "". Other text is passed through unchecked, so even a path
  // is accepted as the trace or color setting.
  const Case cases[] = {
      {std::nullopt, "true", "false", "zt", ""},
      {"", "true", "false", "zt", ""},
      {"/usr/bin/zt2", "/usr/bin/zt2", "/usr/bin/zt2", "/usr/bin/zt2", "/usr/bin/zt2"},
      {"false", "false", "false", "false", "false"},
  };
  for (const auto& c : cases) {
    // All four variables get the same value and are put back at the end of each pass, before the
    // next row sets its own.
    ScopedEnv trace("ZANTREL_TRACE", c.value), color("ZANTREL_COLOR", c.value),
        cli("ZANTREL_CLI", c.value), ns("ZANTREL_PLUGIN_NAMESPACE", c.value);
    EXPECT_EQ(context_->Trace(), c.trace);
    EXPECT_EQ(context_->ColorEnabled(), c.color);
    EXPECT_EQ(context_->CLIName(), c.cli_name);
    EXPECT_EQ(context_->CommandNamespace(), c.ns);
  }
}

TEST_F(PluginContextTest, ReadsTheStoreAtEachCall) {
  // The context already exists here, so a copy taken at creation would still give the empty
  // account further down.
  EXPECT_EQ(context_->AccountID(), "");
  EXPECT_TRUE(context_->VersionCheckEnabled());
  config_->SetAccount({"acc-1", "Account", "owner"});
  // The store keeps "disabled" and the context answers "enabled", so the value is inverted on the
  // way.
  config_->SetCheckCLIVersionDisabled(true);
  config_->SetIAMEndpoint("https://iam.example.com");
  EXPECT_EQ(context_->AccountID(), "acc-1");
  EXPECT_FALSE(context_->VersionCheckEnabled());
  EXPECT_EQ(context_->IAMTokenEndpoint(), "https://iam.example.com");
  EXPECT_EQ(context_->PluginDirectory(), dir_.Path("plugins/p"));
}

// With no endpoint configured the refresh fails with a plain error instead of trying a request.
TEST_F(PluginContextTest, IAMRefreshWithoutEndpointSendsNothing) {
  auto token = context_->RefreshIAMToken();
  ASSERT_FALSE(token);
  EXPECT_EQ(token.error().message(), "IAM endpoint is not set");
}

class PluginContextRefreshTest : public PluginContextTest {
 protected:
  // The two endpoints have different host names, which lets a test see which service was asked.
  // Stored access tokens include their type as a prefix; refresh tokens do not.
  PluginContextRefreshTest() {
    config_->SetIAMEndpoint(platform_.https_url("iam"));
    config_->SetAuthenticationEndpoint(platform_.https_url("login"));
    config_->SetIAMToken("bearer old-iam");
    config_->SetIAMRefreshToken("old-iam-refresh");
    config_->SetUAAToken("bearer old-uaa");
    config_->SetUAARefreshToken("old-uaa-refresh");
  }
  // The client's kept-alive connection goes before the servers stop.
  ~PluginContextRefreshTest() override {
    // This body runs before platform_ is destroyed, whereas both pointers belong to the base class
    // and would otherwise outlive it. The context was given a share of the client, so both are
    // released.
    context_.reset();
    client_.reset();
  }
  FakePlatform platform_;
};

TEST_F(PluginContextRefreshTest, IAMRefreshStoresTheNewPairButNotTheUAAToken) {
  platform_.Route("POST", "/identity/token",
                  FakeResponse{200, R"({"access_token":"new-iam","refresh_token":"new-refresh",
                      "token_type":"Bearer","uaa_token":"u","uaa_refresh_token":"ur"})"});
  auto token = context_->RefreshIAMToken();
  ASSERT_TRUE(token) << token.error().message();
  // The result joins token type and token as the server spelled them, so "Bearer" keeps its
  // capital letter.
  EXPECT_EQ(*token, "Bearer new-iam");
  EXPECT_EQ(platform_.LastRequest().FormField("refresh_token"), "old-iam-refresh");
  EXPECT_EQ(platform_.LastRequest().host, "iam.zt.localhost");
  EXPECT_EQ(context_->IAMToken(), "Bearer new-iam");
  EXPECT_EQ(context_->IAMRefreshToken(), "new-refresh");
  // The reply also contained a uaa_token, which must not replace the stored one.
  EXPECT_EQ(context_->UAAToken(), "bearer old-uaa");
}

// A server may leave refresh_token out of its reply. The access token is replaced all the same,
// and the old refresh token must survive, since overwriting it with an empty one would make the
// next refresh impossible.
TEST_F(PluginContextRefreshTest, RefreshWithoutANewRefreshTokenKeepsTheStoredOne) {
  platform_.Route("POST", "/identity/token",
                  FakeResponse{200, R"({"access_token":"new-iam","token_type":"bearer"})"});
  platform_.Route("POST", "/oauth/token",
                  FakeResponse{200, R"({"access_token":"new-uaa","token_type":"bearer"})"});
  ASSERT_TRUE(context_->RefreshIAMToken());
  ASSERT_TRUE(context_->RefreshUAAToken());
  EXPECT_EQ(context_->IAMRefreshToken(), "old-iam-refresh");
  EXPECT_EQ(context_->UAAToken(), "bearer new-uaa");
  EXPECT_EQ(context_->UAARefreshToken(), "old-uaa-refresh");
}

// The two services word a refusal differently, 400 with an errorCode and 401 with an error, yet
// callers see the same error kind. Nothing is stored on failure, so all four tokens keep their
// values.
TEST_F(PluginContextRefreshTest, RefusedRefreshLeavesTheTokensAsTheyWere) {
  platform_.Route("POST", "/identity/token",
                  FakeResponse{400, R"({"errorCode":"ZTNIM0407E","errorMessage":"expired"})"});
  platform_.Route("POST", "/oauth/token",
                  FakeResponse{401, R"({"error":"invalid-token","error_description":"bad"})"});
  auto iam = context_->RefreshIAMToken();
  ASSERT_FALSE(iam);
  EXPECT_EQ(iam.error().kind(), ErrorKind::kInvalidToken);
  auto uaa = context_->RefreshUAAToken();
  ASSERT_FALSE(uaa);
  EXPECT_EQ(uaa.error().kind(), ErrorKind::kInvalidToken);
  EXPECT_EQ(context_->IAMToken(), "bearer old-iam");
  EXPECT_EQ(context_->IAMRefreshToken(), "old-iam-refresh");
  EXPECT_EQ(context_->UAAToken(), "bearer old-uaa");
  EXPECT_EQ(context_->UAARefreshToken(), "old-uaa-refresh");
}

TEST_F(PluginContextRefreshTest, UAARefreshIsSeenByTheSameContext) {
  platform_.Route("POST", "/oauth/token",
                  FakeResponse{200, R"({"access_token":"new-uaa","refresh_token":"r2",
                      "token_type":"bearer"})"});
  auto token = context_->RefreshUAAToken();
  ASSERT_TRUE(token) << token.error().message();
  EXPECT_EQ(*token, "bearer new-uaa");
  // The UAA refresh goes to the login host, not to the IAM one.
  EXPECT_EQ(platform_.LastRequest().host, "login.zt.localhost");
  EXPECT_EQ(context_->UAAToken(), "bearer new-uaa");
  EXPECT_EQ(context_->UAARefreshToken(), "r2");
}

}  // namespace
}  // namespace zt::sdk::plugin
