/*
 * Checks the request headers and the HTTP client that the runtime builds from the user's
 * configuration. Header tests compare the values computed for a locale, given directly or read
 * from a configuration in a temporary directory. Client tests turn settings into a client, then
 * either read its time-out back or send real requests to a local fake server and look at the kind
 * of failure. The trace test swaps the process-wide trace printer, so it has to put the old one
 * back.
 */
#include "runtime/http_clients/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/configuration/core_config/repository.h"
#include "sdk/http/http_fixture.h"
#include "sdk/trace/trace.h"
#include "support/temp_dir.h"

namespace zt::runtime::http_clients {
namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;
using zt::testing::FakePlatform;
using zt::testing::FakePlatformOptions;
using zt::testing::FakeResponse;

sdk::http::Request Get(std::string url) { return sdk::http::testing::Get(std::move(url)); }

TEST(UserAgent, NamesProductVersionAndSystemWithATrailingBlank) {
  EXPECT_EQ(UserAgent(), "Zantrel CLI 0.6.4 / linux ");
}

TEST(DefaultHeader, AcceptsTheLocaleItsLanguageAndEnglish) {
  struct Case {
    std::string locale;
    std::vector<std::string> languages;
  };
  const std::vector<Case> cases = {
      {"pt_BR", {"pt_BR", "pt", "en_US", "en"}},
      {"en_US", {"en_US", "en"}},
      {"zh_Hant", {"zh_Hant", "zh", "en_US", "en"}},
      {"x", {"x", "", "en_US", "en"}},
  };
  // The matcher ignores order but counts elements, so "en_US" must give two values, not four: its
  // locale and language coincide with the English ones added to every case. "x" has no language
  // part and contributes an empty value.
  for (const auto& c : cases) {
    sdk::http::Header header = DefaultHeader(c.locale);
    EXPECT_THAT(header.Values("Accept-Language"), UnorderedElementsAreArray(c.languages));
    EXPECT_EQ(header.Values("User-Agent"), std::vector<std::string>{UserAgent()});
  }
}

TEST(DefaultHeader, TakesTheConfiguredLocale) {
  zt::testing::TempDir dir;
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
      dir.Path(".cf/config.json"), dir.Path("config.json"), [](const Error&) {});
  config->SetLocale("de_DE");
  EXPECT_THAT(DefaultHeader(*config).Values("Accept-Language"),
              UnorderedElementsAreArray({"de_DE", "de", "en_US", "en"}));
}

TEST(NewHTTPClient, ReadsTimeOutAndCertificateSettingsOnce) {
  zt::testing::TempDir dir;
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
      dir.Path(".cf/config.json"), dir.Path("config.json"), [](const Error&) {});
  config->SetHTTPTimeout(7);
  config->SetSSLDisabled(true);
  HTTPClientSettings settings = SettingsFrom(*config);
  EXPECT_EQ(settings.http_timeout_seconds, 7);
  EXPECT_TRUE(settings.ssl_disabled);
  EXPECT_EQ(NewHTTPClient(*config)->timeout(), std::chrono::seconds(7));
}

TEST(NewHTTPClient, ATimeOutTooLargeForTheClockIsNone) {
  // A count of 0 means no time-out, and negative seconds end there too. In nanoseconds, 3153600000
  // s is about 3.15e18, which still fits the signed 64-bit limit of about 9.22e18, so it is kept;
  // INT64_MAX seconds would overflow.
  EXPECT_EQ(NewHTTPClient(HTTPClientSettings{INT64_MAX, false})->timeout().count(), 0);
  EXPECT_EQ(NewHTTPClient(HTTPClientSettings{-5, false})->timeout().count(), 0);
  EXPECT_EQ(NewHTTPClient(HTTPClientSettings{3153600000, false})->timeout(),
            std::chrono::seconds(3153600000));
}

TEST(NewHTTPClient, FailsARequestThatOutlastsTheTimeOut) {
  FakePlatform platform;
  FakeResponse slow(200, "{}");
  // Longer than the 1 s limit of the bounded client, while the client built with 0 seconds waits
  // the answer out.
  slow.delay = std::chrono::milliseconds(2500);
  platform.Route("GET", "/slow", slow);
  auto waiting = NewHTTPClient(HTTPClientSettings{0, false}, sdk::http::testing::TrustingOptions());
  auto bounded = NewHTTPClient(HTTPClientSettings{1, false}, sdk::http::testing::TrustingOptions());
  EXPECT_TRUE(waiting->Do(Get(platform.http_url() + "/slow")));
  auto failed = bounded->Do(Get(platform.http_url() + "/slow"));
  ASSERT_FALSE(failed);
  EXPECT_EQ(sdk::http::FailureKindOf(failed.error()), sdk::http::FailureKind::kTimeout);
}

TEST(NewHTTPClient, SkipsCertificateChecksOnlyWhenSslIsDisabled) {
  FakePlatform self_signed(FakePlatformOptions{{"localhost"}, true});
  self_signed.Route("GET", "/x", FakeResponse(200, "{}"));
  // These options leave out the trust that the other tests get from TrustingOptions, so the strict
  // client meets an unknown authority. The fixed empty environment keeps the machine's own
  // variables from changing the outcome.
  sdk::http::TransportOptions base;
  base.env = sdk::http::testing::FixedEnv({});
  auto strict = NewHTTPClient(HTTPClientSettings{0, false}, base);
  auto lenient = NewHTTPClient(HTTPClientSettings{0, true}, base);
  auto refused = strict->Do(Get(self_signed.https_url() + "/x"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(sdk::http::FailureKindOf(refused.error()),
            sdk::http::FailureKind::kCertificateUnknownAuthority);
  EXPECT_TRUE(lenient->Do(Get(self_signed.https_url() + "/x")));
}

class Recorder : public sdk::trace::Printer {
 public:
  // Appends, so the checks work however many pieces the trace arrives in.
  void Print(std::string_view text) override { text_ += text; }
  std::string text_;
};

TEST(NewHTTPClient, TracesThroughTheProcessTracePrinter) {
  FakePlatform platform;
  platform.Route("GET", "/traced", FakeResponse(200, R"({"refresh_token":"r"})"));
  auto recorder = std::make_shared<Recorder>();
  auto previous = sdk::trace::GlobalTracePrinter();
  sdk::trace::SetGlobalTracePrinter(recorder);
  auto client = NewHTTPClient(HTTPClientSettings{}, sdk::http::testing::TrustingOptions());
  auto response = client->Do(Get(platform.http_url() + "/traced"));
  // Restored before the first assertion: a failing ASSERT returns from the test at once and would
  // leave the recorder installed for later tests.
  sdk::trace::SetGlobalTracePrinter(previous);
  ASSERT_TRUE(response);
  EXPECT_THAT(recorder->text_, HasSubstr("GET /traced HTTP/1.1"));
  EXPECT_THAT(recorder->text_, HasSubstr(R"({"refresh_token":"[PRIVATE DATA HIDDEN]"})"));
}

}  // namespace
}  // namespace zt::runtime::http_clients
