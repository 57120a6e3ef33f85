/*
 * Checks how the API address is chosen and switched between its REST and mobile forms, and which
 * trace values turn debugging on. An address comes from the environment, then the plugin setting,
 * then a default, and the single sign-on flag decides the form of the result.
 */
#include "infra_plugin/client/endpoint.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/configuration/core_config/repository.h"
#include "sdk/plugin/plugin_context.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::infra_plugin::client {
namespace {

using zt::testing::ScopedEnv;

// True turns the first /rest/ into /mobile/ and false does the reverse. The match is
// case-sensitive, and an address without the segment comes back unchanged.
TEST(SSOEndpointTest, RewritesTheFirstSegmentOnly) {
  struct Case {
    std::string url;
    bool sso;
    std::string expected;
  };
  const Case cases[] = {
      {"https://h/rest/v3.1", true, "https://h/mobile/v3.1"},
      {"https://h/mobile/v3.1", false, "https://h/rest/v3.1"},
      {"https://h/rest/v3.1", false, "https://h/rest/v3.1"},
      {"https://h/rest/a/rest/", true, "https://h/mobile/a/rest/"},
      {"https://h/REST/v3", true, "https://h/REST/v3"},
      {"https://h/xmlrpc/v3", true, "https://h/xmlrpc/v3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(getSSOEndpoint(c.url, c.sso), c.expected);
  }
}

// The spelling must match exactly, so "tRUE" is off, and so is a file path.
TEST(DebugTraceTest, OnlyTrueWordsSwitchDebuggingOn) {
  for (const char* on : {"1", "t", "T", "TRUE", "true", "True"})
    EXPECT_TRUE(IsDebugTrace(on)) << on;
  for (const char* off : {"0", "f", "FALSE", "false", "", "yes", "on", "tRUE", "/tmp/trace.log"}) {
    EXPECT_FALSE(IsDebugTrace(off)) << off;
  }
}

// The steps share one settings store, so each builds on what the previous one left there.
TEST(GetSKApiEndPointTest, EnvironmentThenSettingThenDefault) {
  zt::testing::TempDir dir;
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
      dir.Path("cf/config.json"), dir.Path("config.json"), [](const Error&) {});
  auto context = sdk::plugin::NewPluginContext(dir.Path("plugins/skarneth"), *config);
  auto& settings = context->PluginConfig();
  {
    ScopedEnv env("ENV_SK_API_ENDPOINT", std::nullopt);
    EXPECT_EQ(GetSKApiEndPoint(*context, false), DefaultRestEndpoint());
    EXPECT_EQ(GetSKApiEndPoint(*context, true), DefaultMobileEndpoint());
    // A number is taken as its text, while the array stored next cannot be read as an address and
    // gives way to the default.
    ASSERT_TRUE(settings.Set("SkarnethApiEndpoint", nlohmann::json(7)));
    EXPECT_EQ(GetSKApiEndPoint(*context, false), "7");
    ASSERT_TRUE(settings.Set("SkarnethApiEndpoint", nlohmann::json::array()));
    EXPECT_EQ(GetSKApiEndPoint(*context, true), DefaultMobileEndpoint());
    ASSERT_TRUE(settings.Set("SkarnethApiEndpoint", nlohmann::json("https://s/mobile/v3")));
    EXPECT_EQ(GetSKApiEndPoint(*context, false), "https://s/rest/v3");
  }
  // The setting from the last step is still stored, which shows that the environment outranks it.
  ScopedEnv env("ENV_SK_API_ENDPOINT", std::string("https://e/mobile/v3"));
  EXPECT_EQ(GetSKApiEndPoint(*context, false), "https://e/rest/v3");
  EXPECT_EQ(GetSKApiEndPoint(*context, true), "https://e/mobile/v3");
}

}  // namespace
}  // namespace zt::infra_plugin::client
