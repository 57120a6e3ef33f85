/*
 * Tests a refresh of the stored API configuration: it asks the controller for its info, then the
 * proxy, then looks up the region the proxy named, and stores the settings once those answers are
 * in. The first fixture gives the refresher in-memory repositories whose answers, failures and
 * call records a test handles directly. The second puts the real repositories on clients aimed at
 * a fake platform, so JSON keys and server errors take part too. In both, a test prepares answers,
 * calls Refresh() and then reads config_ back.
 */
#include "api/config_refresher/api_config_refresher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/repositories/cc_info_repository.h"
#include "api/repositories/kvrp_info_repository.h"
#include "api/repositories/region_repository.h"
#include "api/support/api_fixture.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "runtime/error_kinds/errors.h"

namespace zt::api::config_refresher {
namespace {

using api::testing::TestConfig;

// Answers with a copy of info until a test sets error, which then wins although info is still
// filled. The call is counted before that check, so calls includes failed attempts.
class FakeCCInfoRepository : public api::repositories::CCInfoRepository {
 public:
  Result<api::models::CCInfo> GetCCInfo() override {
    ++calls;
    if (error) return Fail(*error);
    return info;
  }
  api::models::CCInfo info;
  std::optional<Error> error;
  int calls = 0;
};

class FakeKVRPInfoRepository : public api::repositories::KVRPInfoRepository {
 public:
  Result<api::models::KVRPInfo> GetKVRPInfo() override {
    ++calls;
    if (error) return Fail(*error);
    return info;
  }
  api::models::KVRPInfo info;
  std::optional<Error> error;
  int calls = 0;
};

// Finds names by exact comparison and records each lookup in names, even one that fails. An
// unlisted name is a successful answer holding std::nullopt, unlike error; the refresher has to
// turn that answer into a failure of its own.
class FakeRegionRepository : public api::repositories::RegionRepository {
 public:
  Result<std::optional<api::models::Region>> FindRegionById(std::string_view) override {
    return std::nullopt;
  }
  Result<std::optional<api::models::Region>> FindRegionByName(std::string_view name) override {
    names.emplace_back(name);
    if (error) return Fail(*error);
    for (const auto& region : regions) {
      if (region.Name == name) return region;
    }
    return std::nullopt;
  }
  Result<std::vector<api::models::Region>> PublicRegions() override { return regions; }
  Result<std::vector<api::models::Region>> Regions() override { return regions; }
  std::vector<api::models::Region> regions;
  std::optional<Error> error;
  std::vector<std::string> names;
};

class ConfigRefresherTest : public ::testing::Test {
 protected:
  // Prepares a full set of answers that a refresh accepts as it stands. The region in kvrp_.info
  // must match a Name in regions_, or the lookup finds nothing and the refresh fails.
  void SetUp() override {
    config_->SetAPIEndpoint("https://api.eu-gb.zantrel.com");
    cc_.info.APIVersion = "2.75.0";
    cc_.info.AuthorizationEndpoint = "https://login.eu-gb.zantrel.com";
    cc_.info.UAAEndpoint = "https://uaa.eu-gb.zantrel.com";
    cc_.info.SSHOauthClient = "ssh-proxy";
    cc_.info.MinCLIVersion = "6.22.0";
    cc_.info.MinRecommendedCLIVersion = "6.26.0";
    cc_.info.LoggregatorEndpoint = "wss://loggregator.eu-gb.zantrel.com:443";
    cc_.info.DopplerEndpoint = "wss://doppler.eu-gb.zantrel.com:443";
    cc_.info.RoutingEndpoint = "https://api.eu-gb.zantrel.com/routing";
    kvrp_.info = {"eu-gb", "https://console.eu-gb.zantrel.com", "https://iam.zantrel.com"};
    regions_.regions = {{.Id = "qelt:rk:eu-gb", .Name = "eu-gb", .Type = "public"}};
  }

  // Builds a new refresher for each call over the same fakes and configuration, so repeated calls
  // in one test share counters, recorded names and stored settings. The temporary refresher lives
  // until the full expression ends, after Refresh() has returned.
  Result<RefreshResult> Refresh() {
    return NewAPIConfigRefresher(cc_, kvrp_, regions_, *config_)->Refresh();
  }

  TestConfig config_;
  FakeCCInfoRepository cc_;
  FakeKVRPInfoRepository kvrp_;
  FakeRegionRepository regions_;
};

// Nine settings come from the controller's info, two from the proxy's and one, the region, from
// the lookup. The API endpoint is an input and must stay as it was.
TEST_F(ConfigRefresherTest, StoresTheTwelveSettings) {
  auto result = Refresh();
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->warning, nullptr);
  EXPECT_EQ(config_->APIVersion(), "2.75.0");
  EXPECT_EQ(config_->AuthenticationEndpoint(), "https://login.eu-gb.zantrel.com");
  EXPECT_EQ(config_->UAAEndpoint(), "https://uaa.eu-gb.zantrel.com");
  EXPECT_EQ(config_->SSHOAuthClient(), "ssh-proxy");
  EXPECT_EQ(config_->MinCFCLIVersion(), "6.22.0");
  EXPECT_EQ(config_->MinRecommendedCFCLIVersion(), "6.26.0");
  EXPECT_EQ(config_->LoggregatorEndpoint(), "wss://loggregator.eu-gb.zantrel.com:443");
  EXPECT_EQ(config_->DopplerEndpoint(), "wss://doppler.eu-gb.zantrel.com:443");
  EXPECT_EQ(config_->RoutingAPIEndpoint(), "https://api.eu-gb.zantrel.com/routing");
  EXPECT_EQ(config_->ConsoleEndpoint(), "https://console.eu-gb.zantrel.com");
  EXPECT_EQ(config_->IAMEndpoint(), "https://iam.zantrel.com");
  EXPECT_EQ(config_->Region(),
            (sdk::configuration::core_config::Region{"qelt:rk:eu-gb", "eu-gb", "public"}));
  EXPECT_EQ(config_->APIEndpoint(), "https://api.eu-gb.zantrel.com");
  EXPECT_EQ(result->config.Region.Id, "qelt:rk:eu-gb");
  EXPECT_EQ(result->config.CCInfo.APIVersion, "2.75.0");
}

TEST_F(ConfigRefresherTest, DerivesConsoleEndpointWhenTheProxyGivesNone) {
  struct Case {
    std::string api_endpoint;
    std::string console;
  };
  const std::vector<Case> cases = {
      {"https://api.eu-gb.zantrel.com", "https://console.eu-gb.zantrel.com"},
      {"https://api.eu-gb.zantrel.com:8443/x", "https://console.eu-gb.zantrel.com:8443/x"},
      {"https://localhost:8443", "https://localhost:8443"},
      {"https://10.1.2.3", "https://console.1.2.3"},
  };
  kvrp_.info.ConsoleEndpoint = "";
  for (const auto& c : cases) {
    config_->SetAPIEndpoint(c.api_endpoint);
    auto result = Refresh();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(config_->ConsoleEndpoint(), c.console) << c.api_endpoint;
    EXPECT_EQ(result->config.KVRPInfo.ConsoleEndpoint, c.console);
  }
}

TEST_F(ConfigRefresherTest, NoRegionNamedStoresAnEmptyRegionWithoutAsking) {
  // With a region already stored, the empty one found later proves an overwrite, not a setting
  // that was empty from the start.
  config_->SetRegion({"old", "old", "public"});
  kvrp_.info.Region = "";
  auto result = Refresh();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(regions_.names.empty());
  EXPECT_EQ(config_->Region(), sdk::configuration::core_config::Region{});
}

// The prefix is compared exactly and by letter case, so uppercase HTTPS, a scheme one slash short
// and a bare host name all bring the warning. It travels inside a successful result: the refresh
// itself does not fail.
TEST_F(ConfigRefresherTest, WarnsUnlessTheEndpointBeginsWithHttps) {
  for (std::string endpoint : {"http://api.eu-gb.zantrel.com", "HTTPS://api.eu-gb.zantrel.com",
                               "https:/", "api.eu-gb.zantrel.com"}) {
    config_->SetAPIEndpoint(endpoint);
    auto result = Refresh();
    ASSERT_TRUE(result.has_value()) << endpoint;
    ASSERT_NE(result->warning, nullptr) << endpoint;
    EXPECT_EQ(result->warning->Warn(),
              "Insecure http API endpoint detected: secure https API endpoints are recommended");
  }
}

TEST_F(ConfigRefresherTest, AnyFailedQuestionChangesNothing) {
  const std::string before = config_.dir().Read("config.json");
  const std::string cf_before = config_.dir().Read(".cf/config.json");
  // A failed ASSERT in here leaves just the lambda. It keeps error() from being called on a
  // successful result, but the later stages of the test still run.
  auto check_unchanged = [&](const Result<RefreshResult>& result, const std::string& message) {
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message(), message);
    EXPECT_EQ(config_.dir().Read("config.json"), before);
    EXPECT_EQ(config_.dir().Read(".cf/config.json"), cf_before);
  };

  // The stages follow the order of the refresher's questions. Each later one clears the previous
  // error first, so the refresh gets one step further, and the counter or the recorded names show
  // that it stopped before the next question.
  cc_.error = Error("controller down");
  check_unchanged(Refresh(), "controller down");
  EXPECT_EQ(kvrp_.calls, 0);

  cc_.error.reset();
  kvrp_.error = Error("proxy down");
  check_unchanged(Refresh(), "proxy down");
  EXPECT_TRUE(regions_.names.empty());

  kvrp_.error.reset();
  regions_.error = Error("regions down");
  check_unchanged(Refresh(), "regions down");

  regions_.error.reset();
  // No repository fails here; the lookup merely finds nothing. The ModelNotFoundError detail lets
  // a caller recognise this by type instead of by message text.
  kvrp_.info.Region = "nowhere";
  auto missing = Refresh();
  check_unchanged(missing, "Region nowhere was not found.");
  ASSERT_NE(missing.error().Detail<runtime::error_kinds::ModelNotFoundError>(), nullptr);
  EXPECT_EQ(missing.error().Detail<runtime::error_kinds::ModelNotFoundError>()->ModelType,
            "Region");
}

// The API configuration refresher with the real repositories, against the fake platform.
using api::testing::PlatformTest;
using api::testing::ScopedEnv;
using zt::testing::FakeResponse;

class APIConfigRefreshTest : public PlatformTest {
 protected:
  // The members declared below are built before this body runs, so the clients exist before the
  // routes do. That works because nothing is requested until Refresh(). The empty console_endpoint
  // makes the refresher derive one.
  APIConfigRefreshTest() {
    RouteInfo(R"({"region":"eu-gb","console_endpoint":"","iam_endpoint":")" + Url("iam") + R"("})");
    api::testing::RouteRegions(platform_, Host("kvrp"), {"us-south", "eu-gb"});
  }

  void RouteInfo(const std::string& kvrp_info) {
    const std::string cc_info = R"({"api_version":"2.92.0","authorization_endpoint":")" +
                                Url("login") + R"(","token_endpoint":")" + Url("uaa") +
                                R"(","app_ssh_oauth_client":"ssh-proxy","min_cli_version":"6.22.0",
        "min_recommended_cli_version":"6.30.0","logging_endpoint":"wss://loggregator.zt.localhost:443",
        "routing_endpoint":")" + Url("api") +
                                R"(/routing"})";
    for (const std::string& host : {Host("api"), std::string("127.0.0.1")}) {
      api::testing::RouteCCInfo(platform_, host, cc_info);
    }
    platform_.RouteForHost(Host("kvrp"), "GET", "/v2/info", FakeResponse{200, kvrp_info});
  }

  Result<RefreshResult> Refresh() {
    auto cc = api::repositories::NewCCInfoRepository(*cc_client_);
    auto kvrp = api::repositories::NewKVRPInfoRepository(*kvrp_client_);
    auto regions = api::repositories::NewRegionRepository(*config_, *kvrp_client_, Url("regions"));
    return NewAPIConfigRefresher(*cc, *kvrp, *regions, *config_)->Refresh();
  }

  // Stands before the clients because members are initialized in declaration order: the variable
  // is already unset when they are built, and a value from the surrounding environment can't
  // redirect the proxy's requests.
  ScopedEnv kvrp_env_{"KVRP_ENDPOINT", std::nullopt};
  std::unique_ptr<api::clients::APIClient> cc_client_ =
      api::clients::NewCCAPIClient(*config_, *rest_);
  std::unique_ptr<api::clients::APIClient> kvrp_client_ =
      api::clients::NewKVRPAPIClient(*config_, *rest_);
};

TEST_F(APIConfigRefreshTest, FillsTheSettingsAndDerivesTheConsoleEndpoint) {
  config_->SetAuthenticationEndpoint("");
  config_->SetIAMEndpoint("");
  auto result = Refresh();
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->warning, nullptr);
  EXPECT_EQ(config_->APIVersion(), "2.92.0");
  EXPECT_EQ(config_->AuthenticationEndpoint(), Url("login"));
  EXPECT_EQ(config_->UAAEndpoint(), Url("uaa"));
  EXPECT_EQ(config_->SSHOAuthClient(), "ssh-proxy");
  EXPECT_EQ(config_->MinCFCLIVersion(), "6.22.0");
  EXPECT_EQ(config_->MinRecommendedCFCLIVersion(), "6.30.0");
  EXPECT_EQ(config_->LoggregatorEndpoint(), "wss://loggregator.zt.localhost:443");
  // The info document has no key for this endpoint. The expected value is the logging endpoint
  // with its first label, loggregator, replaced by doppler.
  EXPECT_EQ(config_->DopplerEndpoint(), "wss://doppler.zt.localhost:443");
  EXPECT_EQ(config_->RoutingAPIEndpoint(), Url("api") + "/routing");
  EXPECT_EQ(config_->ConsoleEndpoint(), Url("console"));
  EXPECT_EQ(config_->IAMEndpoint(), Url("iam"));
  EXPECT_EQ(config_->Region(),
            (sdk::configuration::core_config::Region{"qelt:rk:eu-gb", "eu-gb", "public"}));
  EXPECT_EQ(config_->CloudName(), "zantrel");
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/info").size(), 2u);
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/regions").size(), 1u);
}

TEST_F(APIConfigRefreshTest, InsecureEndpointGetsTheWarning) {
  config_->SetAPIEndpoint(platform_.http_url());
  ScopedEnv kvrp("KVRP_ENDPOINT", Url("kvrp"));
  auto result = Refresh();
  ASSERT_TRUE(result.has_value()) << result.error().message();
  ASSERT_NE(result->warning, nullptr);
  EXPECT_EQ(result->warning->Warn(),
            "Insecure http API endpoint detected: secure https API endpoints are recommended");
  // "http://127.0.0.1:PORT": the first number gives way to "console".
  EXPECT_EQ(config_->ConsoleEndpoint(),
            "http://console.0.0.1:" + std::to_string(platform_.http_port()));
}

TEST_F(APIConfigRefreshTest, UnknownRegionStoresNothing) {
  RouteInfo(R"({"region":"mars-1","console_endpoint":"https://c.x","iam_endpoint":"https://i.x"})");
  auto result = Refresh();
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Region mars-1 was not found.");
  EXPECT_EQ(config_->APIVersion(), "");
  EXPECT_EQ(config_->ConsoleEndpoint(), "");
}

TEST_F(APIConfigRefreshTest, UnreachableControllerStoresNothing) {
  platform_.RouteForHost(Host("api"), "GET", "/v2/info",
                         FakeResponse{503, R"({"code":1,"description":"maintenance"})"});
  auto result = Refresh();
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(),
            "Error response from server. Status code: 503; description: 1 maintenance.");
  EXPECT_TRUE(platform_.RequestsTo("GET", "/v2/regions").empty());
  EXPECT_EQ(config_->APIVersion(), "");
}

}  // namespace
}  // namespace zt::api::config_refresher
