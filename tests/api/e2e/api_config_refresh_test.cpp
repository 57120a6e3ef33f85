// The API configuration refresher with the real repositories, against the fake platform.
#include <gtest/gtest.h>

#include <string>

#include "api/repositories/cc_info_repository.h"
#include "api/clients/service_clients.h"
#include "api/repositories/kvrp_info_repository.h"
#include "api/repositories/region_repository.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_routes.h"
#include "api/config_refresher/api_config_refresher.h"

namespace zt::configuration {
namespace {

using api::testing::PlatformTest;
using api::testing::ScopedEnv;
using zt::testing::FakeResponse;

class APIConfigRefreshTest : public PlatformTest {
 protected:
  // "us-south" is listed ahead of "eu-gb", the region the proxy names, so a refresh that took the
  // first entry without comparing names would store the wrong region and fail the checks below.
  APIConfigRefreshTest() {
    RouteInfo(R"({"region":"eu-gb","console_endpoint":"","iam_endpoint":")" + Url("iam") + R"("})");
    api::testing::RouteRegions(platform_, Host("kvrp"), {"us-south", "eu-gb"});
  }

  // Sets both info documents at once: the controller's is fixed, the proxy's is the argument. A
  // test may call this again after the constructor, and the later proxy document is the one its
  // refresh must see. The line breaks inside the raw strings fall between JSON members, where
  // whitespace is allowed.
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

  // The three repositories are locals because the refresher is handed references to them; they
  // stay alive until its Refresh() has returned. The clients are fixture members and outlive the
  // repositories.
  Result<RefreshResult> Refresh() {
    auto cc = api::NewCCInfoRepository(*cc_client_);
    auto kvrp = api::NewKVRPInfoRepository(*kvrp_client_);
    auto regions = api::NewRegionRepository(*config_, *kvrp_client_, Url("regions"));
    return NewAPIConfigRefresher(*cc, *kvrp, *regions, *config_)->Refresh();
  }

  ScopedEnv kvrp_env_{"KVRP_ENDPOINT", std::nullopt};
  std::unique_ptr<api::clients::APIClient> cc_client_ =
      api::clients::NewCCAPIClient(*config_, *rest_);
  std::unique_ptr<api::clients::APIClient> kvrp_client_ =
      api::clients::NewKVRPAPIClient(*config_, *rest_);
};

TEST_F(APIConfigRefreshTest, FillsTheSettingsAndDerivesTheConsoleEndpoint) {
  // Emptied first, so the checks on these two endpoints can't pass on values that were stored
  // before the refresh.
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
  EXPECT_EQ(config_->DopplerEndpoint(), "wss://doppler.zt.localhost:443");
  EXPECT_EQ(config_->RoutingAPIEndpoint(), Url("api") + "/routing");
  EXPECT_EQ(config_->ConsoleEndpoint(), Url("console"));
  EXPECT_EQ(config_->IAMEndpoint(), Url("iam"));
  EXPECT_EQ(config_->Region(),
            (sdk::configuration::core_config::Region{"qelt:rk:eu-gb", "eu-gb", "public"}));
  EXPECT_EQ(config_->CloudName(), "zantrel");
  // The controller and the proxy serve the same path on different hosts, which makes two info
  // requests. One region request is enough for the single name looked up.
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/info").size(), 2u);
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/regions").size(), 1u);
}

TEST_F(APIConfigRefreshTest, InsecureEndpointGetsTheWarning) {
  config_->SetAPIEndpoint(platform_.http_url());
  // This local override is destroyed before the fixture's kvrp_env_, so the two changes to the
  // same variable are undone in reverse order.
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
  // The console endpoint is given this time, so nothing needs deriving, and the lookup of "mars-1"
  // is the one step that fails. By then both info answers have arrived, so the empty settings
  // below show that storing waits for the region.
  RouteInfo(R"({"region":"mars-1","console_endpoint":"https://c.x","iam_endpoint":"https://i.x"})");
  auto result = Refresh();
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Region mars-1 was not found.");
  EXPECT_EQ(config_->APIVersion(), "");
  EXPECT_EQ(config_->ConsoleEndpoint(), "");
}

TEST_F(APIConfigRefreshTest, UnreachableControllerStoresNothing) {
  // Takes the place of the good answer routed by the constructor for this host. The expected
  // message combines the HTTP status with the body's code and description: 1 and "maintenance"
  // become "1 maintenance".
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
}  // namespace zt::configuration
