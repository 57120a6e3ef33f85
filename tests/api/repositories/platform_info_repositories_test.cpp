/*
 * Tests the repositories that describe the platform itself: regions, cloud controller information
 * and proxy information. The region repository has two sources, the proxy with the user's token
 * and a separate public address without one. The information repositories each read /v2/info, but
 * from different hosts, which is why those replies are routed by host. Parsed fields, values
 * derived from others and error texts are all compared with the canned JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/repositories/cc_info_repository.h"
#include "api/repositories/kvrp_info_repository.h"
#include "api/repositories/region_repository.h"
#include "api/support/platform_fixture.h"

namespace zt::api::repositories {
namespace {

using testing::PlatformTest;
using testing::ScopedEnv;
using zt::testing::FakeResponse;

// Only the first region has all fields; the others show that labels, endpoints and "home" may be
// missing. The last two names differ only in letter case, which the lookup test relies on.
const std::string kRegions = R"([
  {"id":"qelt:rk:us-south","name":"us-south","display_name":"US South","domain":"us-south.zantrel.com",
   "cf_api":"https://api.us-south.zantrel.com","console_url":"https://console.us-south.zantrel.com",
   "kvrp_api":"https://kvrp.us-south.zantrel.com","type":"public",
   "geo":{"name":"us","display_name":"US"},"customer":{"name":"zantrel","display_name":"Zantrel"},
   "deployment":{"name":"prod","display_name":"Production"},"home":true},
  {"id":"qelt:rk:eu-gb","name":"eu-gb","type":"public"},
  {"id":"qelt:rk:EU-GB-2","name":"EU-GB","type":"dedicated"}
])";

class RegionRepositoryTest : public PlatformTest {
 protected:
  RegionRepositoryTest() {
    config_->SetUAAToken("bearer uaa-token");
    // A refresh token is set so that a refresh would be possible; without it, the test that none
    // takes place would prove little.
    config_->SetUAARefreshToken("refresh");
  }

  // Declared ahead of the client, so the environment variable is dealt with before the client is
  // built and is restored only after the client is gone.
  ScopedEnv kvrp_env_{"KVRP_ENDPOINT", std::nullopt};
  std::unique_ptr<clients::APIClient> kvrp_ = clients::NewKVRPAPIClient(*config_, *rest_);
  // The last argument is the address PublicRegions uses; the other calls go through the proxy
  // client.
  std::unique_ptr<RegionRepository> repo_ = NewRegionRepository(*config_, *kvrp_, Url("regions"));
};

TEST_F(RegionRepositoryTest, ListsTheProxysRegionsInReplyOrder) {
  platform_.Route("GET", "/v2/regions", FakeResponse{200, kRegions});
  auto regions = repo_->Regions();
  ASSERT_TRUE(regions.has_value()) << regions.error().message();
  ASSERT_EQ(regions->size(), 3u);
  const api::models::Region& first = (*regions)[0];
  EXPECT_EQ(first.Id, "qelt:rk:us-south");
  EXPECT_EQ(first.DisplayName, "US South");
  EXPECT_EQ(first.Domain, "us-south.zantrel.com");
  EXPECT_EQ(first.APIEndpoint, "https://api.us-south.zantrel.com");
  EXPECT_EQ(first.ConsoleEndpoint, "https://console.us-south.zantrel.com");
  EXPECT_EQ(first.KVRPEndpoint, "https://kvrp.us-south.zantrel.com");
  EXPECT_EQ(first.Geolocation, (api::models::RegionLabel{"us", "US"}));
  EXPECT_EQ(first.Customer, (api::models::RegionLabel{"zantrel", "Zantrel"}));
  EXPECT_EQ(first.Deployment, (api::models::RegionLabel{"prod", "Production"}));
  EXPECT_TRUE(first.IsHome);
  // The third entry keeps its place and its capitals: the list is neither sorted nor merged with
  // the similar "eu-gb".
  EXPECT_EQ((*regions)[2].Name, "EU-GB");
  auto request = platform_.LastRequest();
  EXPECT_EQ(request.host, Host("kvrp"));
  EXPECT_EQ(request.Header("Authorization"), "bearer uaa-token");
}

TEST_F(RegionRepositoryTest, FindsTheFirstMatchIgnoringLetterCase) {
  platform_.Route("GET", "/v2/regions", FakeResponse{200, kRegions});
  // Without regard to case this matches both "eu-gb" and "EU-GB"; the earlier one in the reply
  // wins.
  auto by_name = repo_->FindRegionByName("Eu-Gb");
  ASSERT_TRUE(by_name.has_value());
  ASSERT_TRUE(by_name->has_value());
  EXPECT_EQ((*by_name)->Id, "qelt:rk:eu-gb");
  auto by_id = repo_->FindRegionById("QELT:RK:US-SOUTH");
  ASSERT_TRUE(by_id.has_value() && by_id->has_value());
  EXPECT_EQ((*by_id)->Name, "us-south");
  // No match is a success with an empty inner value, so callers must check both layers.
  auto missing = repo_->FindRegionByName("eu-zt");
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->has_value());
}

TEST_F(RegionRepositoryTest, NotFoundIsAnEmptyListAndOtherErrorsAreReturned) {
  // A proxy without this path counts as having no regions. The lookup below inherits that and
  // reports no match instead of an error.
  platform_.Route("GET", "/v2/regions", FakeResponse{404, "not here"});
  auto regions = repo_->Regions();
  ASSERT_TRUE(regions.has_value());
  EXPECT_TRUE(regions->empty());
  auto found = repo_->FindRegionByName("us-south");
  ASSERT_TRUE(found.has_value());
  EXPECT_FALSE(found->has_value());

  platform_.Route("GET", "/v2/regions", FakeResponse{500, R"({"message":"proxy broken"})"});
  auto failed = repo_->FindRegionById("x");
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message(),
            "Error response from server. Status code: 500; description: proxy broken.");
}

TEST_F(RegionRepositoryTest, PublicRegionsNeedNoEndpointAndSendNoToken) {
  // Clears the API endpoint to show that the public list does not depend on a targeted platform.
  config_->SetAPIEndpoint("");
  platform_.RouteForHost(Host("regions"), "GET", "/v2/regions", FakeResponse{200, kRegions});
  auto regions = repo_->PublicRegions();
  ASSERT_TRUE(regions.has_value()) << regions.error().message();
  EXPECT_EQ(regions->size(), 3u);
  auto request = platform_.LastRequest();
  EXPECT_EQ(request.host, Host("regions"));
  // The fixture did set a token, so its absence here means that this request leaves it out.
  EXPECT_FALSE(request.HasHeader("Authorization"));
}

TEST_F(RegionRepositoryTest, PublicRegionsAreNotRefreshedOnUnauthorized) {
  // A working token reply is on offer, so an attempted refresh would succeed and show up in the
  // checks below.
  platform_.Route("POST", "/oauth/token", testing::TokenReply("new", "new-refresh"));
  platform_.RouteForHost(Host("regions"), "GET", "/v2/regions",
                         FakeResponse{401, R"({"message":"no"})"});
  auto regions = repo_->PublicRegions();
  ASSERT_FALSE(regions.has_value());
  EXPECT_EQ(regions.error().message(),
            "Error response from server. Status code: 401; description: no.");
  EXPECT_TRUE(platform_.RequestsTo("POST", "/oauth/token").empty());
  // The stored token must also be untouched, as a refresh would have replaced it with the new one.
  EXPECT_EQ(config_->UAAToken(), "bearer uaa-token");
}

class InfoRepositoriesTest : public PlatformTest {
 protected:
  ScopedEnv kvrp_env_{"KVRP_ENDPOINT", std::nullopt};
  std::unique_ptr<clients::APIClient> cc_ = clients::NewCCAPIClient(*config_, *rest_);
  std::unique_ptr<clients::APIClient> kvrp_ = clients::NewKVRPAPIClient(*config_, *rest_);
};

TEST_F(InfoRepositoriesTest, DopplerEndpointIsMadeFromTheLoggingEndpointWhenMissing) {
  struct Case {
    std::string reply;
    std::string doppler;
  };
  const std::vector<Case> cases = {
      {R"({"logging_endpoint":"wss://loggregator.x/loggregator"})", "wss://doppler.x/loggregator"},
      {R"({"logging_endpoint":"wss://logs.x","doppler_logging_endpoint":""})", "wss://logs.x"},
      {R"({"logging_endpoint":"wss://loggregator.x","doppler_logging_endpoint":"wss://d.x"})",
       "wss://d.x"},
  };
  // One repository serves all the cases, so each call has to fetch the information anew; a
  // remembered reply would fail the second case.
  auto repo = NewCCInfoRepository(*cc_);
  for (const auto& c : cases) {
    platform_.RouteForHost(Host("api"), "GET", "/v2/info", FakeResponse{200, c.reply});
    auto info = repo->GetCCInfo();
    ASSERT_TRUE(info.has_value()) << info.error().message();
    EXPECT_EQ(info->DopplerEndpoint, c.doppler) << c.reply;
  }
}

TEST_F(InfoRepositoriesTest, ReadsTheControllerInformation) {
  // No doppler endpoint is given, so it is derived from the logging endpoint, and the port 443 is
  // kept.
  platform_.RouteForHost(Host("api"), "GET", "/v2/info", FakeResponse{200, R"({
      "name":"zantrel","build":"b1","support":"s","version":2,"description":"d",
      "api_version":"2.75.0","authorization_endpoint":"https://login.x","token_endpoint":"https://uaa.x",
      "app_ssh_endpoint":"ssh.x:2222","app_ssh_host_key_fingerprint":"fp","app_ssh_oauth_client":"ssh-proxy",
      "routing_endpoint":"https://api.x/routing","logging_endpoint":"wss://loggregator.x:443",
      "min_cli_version":"6.22.0","min_recommended_cli_version":"6.26.0"})"});
  // The temporary repository is destroyed at the end of this statement, so the result has to own
  // its data.
  auto info = NewCCInfoRepository(*cc_)->GetCCInfo();
  ASSERT_TRUE(info.has_value()) << info.error().message();
  EXPECT_EQ(info->Version, 2);
  EXPECT_EQ(info->APIVersion, "2.75.0");
  // The UAA address comes from "token_endpoint", not from "authorization_endpoint".
  EXPECT_EQ(info->UAAEndpoint, "https://uaa.x");
  EXPECT_EQ(info->SSHHostKeyFingerprint, "fp");
  EXPECT_EQ(info->DopplerEndpoint, "wss://doppler.x:443");
  EXPECT_EQ(info->MinRecommendedCLIVersion, "6.26.0");
}

TEST_F(InfoRepositoriesTest, FailuresAreTheClientsErrors) {
  platform_.RouteForHost(Host("api"), "GET", "/v2/info",
                         FakeResponse{500, R"({"code":10001,"description":"Unknown"})"});
  auto cc = NewCCInfoRepository(*cc_)->GetCCInfo();
  ASSERT_FALSE(cc.has_value());
  EXPECT_EQ(cc.error().message(),
            "Error response from server. Status code: 500; description: 10001 Unknown.");
  // A 200 status does not help when the body is not JSON; the parse failure is returned as an
  // error.
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/info", FakeResponse{200, "not json"});
  auto kvrp = NewKVRPInfoRepository(*kvrp_)->GetKVRPInfo();
  ASSERT_FALSE(kvrp.has_value());
}

TEST_F(InfoRepositoriesTest, ReadsTheProxyInformation) {
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/info",
                         FakeResponse{200, R"({"region":"eu-gb","console_endpoint":"https://c.x",
                                               "iam_endpoint":"https://iam.x"})"});
  auto info = NewKVRPInfoRepository(*kvrp_)->GetKVRPInfo();
  ASSERT_TRUE(info.has_value()) << info.error().message();
  // Comparing the whole struct checks the three fields at once, and the parentheses keep its
  // commas out of the macro's argument list.
  EXPECT_EQ(*info, (api::models::KVRPInfo{"eu-gb", "https://c.x", "https://iam.x"}));
}

}  // namespace
}  // namespace zt::api::repositories
