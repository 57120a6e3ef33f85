/*
 * Builds API sessions from stored plugin settings and from explicit arguments, and checks the
 * fields that result. Stored settings are tried in order: a token with a usable user id gives a
 * token session on the mobile endpoint, otherwise a user name with an API key gives a key session
 * on the REST endpoint, and failing both the user is told to initialise first. Explicit arguments
 * skip that choice and keep the endpoint as given.
 */
#include "infra_plugin/client/session_builder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "infra_api/session/session.h"
#include "infra_plugin/client/endpoint.h"
#include "infra_plugin/errors/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/plugin/plugin_context.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::infra_plugin::client {
namespace {

using nlohmann::json;
using zt::testing::ScopedEnv;

// Each test gets a fresh fixture with its own directory, and both variables are cleared so that
// the shell running the tests cannot change the outcome.
class SessionBuilderTest : public ::testing::Test {
 protected:
  SessionBuilderTest() {
    config_ = sdk::configuration::core_config::NewCoreConfigFromPath(
        dir_.Path("cf/config.json"), dir_.Path("config.json"), [](const Error&) {});
    context_ = sdk::plugin::NewPluginContext(dir_.Path("plugins/skarneth"), *config_);
  }
  // A failed assertion here only leaves Store; the calling test carries on.
  void Store(const json& settings) {
    for (const auto& [key, value] : settings.items())
      ASSERT_TRUE(context_->PluginConfig().Set(key, value));
  }

  // Members are destroyed in reverse order, so the context goes before the configuration it was
  // built from, and the directory goes last.
  zt::testing::TempDir dir_;
  ScopedEnv trace_{"ZANTREL_TRACE", std::nullopt};
  ScopedEnv endpoint_{"ENV_SK_API_ENDPOINT", std::nullopt};
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_;
  std::unique_ptr<sdk::plugin::PluginContext> context_;
};

// The user id may be stored as text: "1234" is read as 1234. Both 0 and "abc" count as no user id,
// so the stored token is passed over and the user name and key are used. When the token wins, the
// session carries neither of them.
TEST_F(SessionBuilderTest, StoredCredentialsPickTheSession) {
  struct Case {
    std::string name;
    json settings;
    bool ok;
    std::string endpoint, user_name, api_key, token;
    std::int64_t user_id;
  };
  const Case cases[] = {
      {"token login wins",
       {{"uvd_user_id", "1234"},
        {"uvd_token", "t"},
        {"SkarnethUsername", "u"},
        {"SkarnethApiKey", "k"}},
       true,
       DefaultMobileEndpoint(),
       "",
       "",
       "t",
       1234},
      {"user id 0",
       {{"uvd_user_id", 0}, {"uvd_token", "t"}, {"SkarnethUsername", "u"}, {"SkarnethApiKey", "k"}},
       true,
       DefaultRestEndpoint(),
       "u",
       "k",
       "",
       0},
      {"a user id that is no number",
       {{"uvd_user_id", "abc"},
        {"uvd_token", "t"},
        {"SkarnethUsername", "u"},
        {"SkarnethApiKey", "k"}},
       true,
       DefaultRestEndpoint(),
       "u",
       "k",
       "",
       0},
      {"user name only", {{"SkarnethUsername", "u"}}, false, "", "", "", "", 0},
      {"nothing", json::object(), false, "", "", "", "", 0},
      {"an endpoint without either segment",
       {{"SkarnethApiEndpoint", "https://h/v3"},
        {"SkarnethUsername", "u"},
        {"SkarnethApiKey", "k"}},
       true,
       "https://h/v3",
       "u",
       "k",
       "",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one store. Without the erasing, "user name only" would find the API key of
    // an earlier case and succeed. Erasing an absent key must succeed too, as in the first case.
    for (const char* key : {"uvd_user_id", "uvd_token", "SkarnethUsername", "SkarnethApiKey",
                            "SkarnethApiEndpoint"}) {
      ASSERT_TRUE(context_->PluginConfig().Erase(key));
    }
    Store(c.settings);
    auto session = NewSkarnethClientSessionFromConfig(*context_);
    ASSERT_EQ(session.has_value(), c.ok);
    // A failed result holds no session, so the field checks below must not run.
    if (!c.ok) {
      EXPECT_EQ(session.error().message(), errors::ErrInitRequired().message());
      continue;
    }
    EXPECT_EQ((*session)->Endpoint, c.endpoint);
    EXPECT_EQ((*session)->UserName, c.user_name);
    EXPECT_EQ((*session)->APIKey, c.api_key);
    EXPECT_EQ((*session)->AuthToken, c.token);
    EXPECT_EQ((*session)->UserId, c.user_id);
    EXPECT_TRUE((*session)->UserAgent().ends_with(" zt CLI skarneth plugin 0.1.10"));
  }
}

TEST_F(SessionBuilderTest, TraceAndTimeOutComeFromTheSettings) {
  Store({{"SkarnethUsername", "u"}, {"SkarnethApiKey", "k"}});
  config_->SetHTTPTimeout(30);
  {
    ScopedEnv trace("ZANTREL_TRACE", std::string("True"));
    auto session = NewSkarnethClientSessionFromConfig(*context_);
    ASSERT_TRUE(session);
    EXPECT_TRUE((*session)->Debug);
    EXPECT_EQ((*session)->Timeout, std::chrono::seconds(30));
  }
  // A path is no true word, so debugging stays off.
  ScopedEnv trace("ZANTREL_TRACE", std::string("/tmp/trace.log"));
  EXPECT_FALSE((*NewSkarnethClientSessionFromConfig(*context_))->Debug);
  // A key session uses the REST form even when the environment names the mobile one.
  ScopedEnv mobile("ENV_SK_API_ENDPOINT", std::string("https://e/mobile/v3"));
  EXPECT_EQ((*NewSkarnethClientSessionFromConfig(*context_))->Endpoint, "https://e/rest/v3");
}

// The mobile address stays although the login is by key. The "1" is the trace value, and a timeout
// of 0 is kept as zero seconds.
TEST(ExplicitSessionTest, TheEndpointIsUsedAsGiven) {
  auto session = NewSkarnethClientSession("https://h/mobile/v3", "u", "k", "1", 0);
  ASSERT_TRUE(session);
  EXPECT_EQ((*session)->Endpoint, "https://h/mobile/v3");
  EXPECT_TRUE((*session)->Debug);
  EXPECT_EQ((*session)->Timeout, std::chrono::seconds(0));
  // Each row leaves one of endpoint, user name and key empty, and each alone is enough for a
  // refusal.
  for (auto [endpoint, user, key] : {std::tuple{"", "u", "k"}, {"e", "", "k"}, {"e", "u", ""}}) {
    EXPECT_FALSE(NewSkarnethClientSession(endpoint, user, key, "", 0));
  }
}

}  // namespace
}  // namespace zt::infra_plugin::client
