#include "api/repositories/cli_info_repository.h"

#include <gtest/gtest.h>

#include "sdk/configuration/core_config/repository.h"
#include "sdk/http/curl_transport.h"
#include "sdk/rest/client.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace zt::api::repositories {
namespace {

// A client of its own, so that no kept-alive connection outlives the test's server.
sdk::rest::Client OwnClient() {
  return sdk::rest::Client(std::make_shared<sdk::http::Client>(sdk::http::NewCurlTransport()), {});
}

namespace core_config = sdk::configuration::core_config;

constexpr const char* kDocument = R"({
  "download_page": "https://download.example/zt",
  "latest_version": "0.7.1",
  "min_versions": {
    "a.b": ["0.6.0", "0.6.3", "9.9.9"],
    "a.b:8443": ["0.5.0"],
    "localhost": ["0.1.0", "0.2.0"]
  }
})";

class CLIInfoRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = core_config::NewCoreConfigFromPath(dir_.Path("cf/config.json"),
                                                 dir_.Path("config.json"), nullptr);
    config_->SetCLIInfoEndpoint(platform_.http_url() + "/info");
    platform_.Route("GET", "/info", zt::testing::FakeResponse(200, kDocument));
  }

  zt::testing::TempDir dir_;
  zt::testing::FakePlatform platform_;
  std::unique_ptr<core_config::ReadWriter> config_;
  sdk::rest::Client client_ = OwnClient();
};

TEST_F(CLIInfoRepositoryTest, TakesTheMinimumVersionsOfTheTargetDomain) {
  struct Case {
    std::string api_endpoint;
    std::string min;
    std::string min_recommended;
  };
  const Case cases[] = {
      {"https://api.a.b", "0.6.0", "0.6.3"},
      {"https://api.a.b:8443", "0.5.0", ""},
      {"http://localhost", "0.1.0", "0.2.0"},
      {"https://api.other.domain", "", ""},
      {"", "", ""},
  };
  auto repository = NewCLIInfoRepository(*config_, client_);
  for (const auto& c : cases) {
    config_->SetAPIEndpoint(c.api_endpoint);
    auto info = repository->GetCLIInfo();
    ASSERT_TRUE(info) << info.error().message();
    EXPECT_EQ(info->DownloadPage, "https://download.example/zt");
    EXPECT_EQ(info->LatestVersion, "0.7.1");
    EXPECT_EQ(info->MinVersion, c.min) << c.api_endpoint;
    EXPECT_EQ(info->MinRecommendedVersion, c.min_recommended) << c.api_endpoint;
  }
  auto requests = platform_.RequestsTo("GET", "/info");
  ASSERT_FALSE(requests.empty());
  EXPECT_FALSE(requests[0].HasHeader("Authorization"));
}

TEST_F(CLIInfoRepositoryTest, AFailedReplyIsTheRestClientsError) {
  platform_.Route("GET", "/info", zt::testing::FakeResponse(503, "down", "text/plain"));
  auto info = NewCLIInfoRepository(*config_, client_)->GetCLIInfo();
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error().kind(), ErrorKind::kErrorResponse);
  EXPECT_EQ(info.error().code(), 503);
}

TEST(TargetDomain, FollowsTheHostsFirstDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://api.a.b", "a.b"},
      {"https://api.a.b:8443/v2", "a.b:8443"},
      {"http://localhost:8080", "localhost:8080"},
      {"https://host./x", "host."},
      {"", ""},
      {"%zz://bad", ""},
  };
  for (const auto& [endpoint, domain] : cases)
    EXPECT_EQ(TargetDomain(endpoint), domain) << endpoint;
}

}  // namespace
}  // namespace zt::api::repositories
