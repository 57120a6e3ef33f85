// The fake platform over HTTPS with a REST client that trusts its test authority, and a
// configuration whose API endpoint is the platform's "api" host, so that every derived
// service host (kvrp, iam, ...) reaches the same servers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "api/support/api_fixture.h"
#include "sdk/http/client.h"
#include "sdk/http/curl_transport.h"
#include "sdk/rest/client.h"
#include "support/fake_platform.h"

namespace zt::api::testing {

namespace rest = sdk::rest;

// A REST client whose transport trusts `ca_file` (and reads nothing else from the
// environment, so no proxy setting of the machine gets in the way).
inline std::shared_ptr<rest::Client> TrustingRestClient(const std::string& ca_file) {
  sdk::http::TransportOptions options;
  options.env = [ca_file](std::string_view name) -> std::optional<std::string> {
    if (name == "SSL_CERT_FILE") return ca_file;
    return std::nullopt;
  };
  options.connect_timeout = std::chrono::milliseconds(5000);
  auto http_client = std::make_shared<sdk::http::Client>(sdk::http::NewCurlTransport(options),
                                                         std::chrono::milliseconds(20000));
  return std::make_shared<rest::Client>(http_client, sdk::http::Header{});
}

// A token reply of the UAA and identity services.
inline zt::testing::FakeResponse TokenReply(const std::string& access, const std::string& refresh) {
  return {200, R"({"access_token":")" + access + R"(","refresh_token":")" + refresh +
                   R"(","token_type":"bearer","expires_in":1199})"};
}

class PlatformTest : public ::testing::Test {
 protected:
  explicit PlatformTest(zt::testing::FakePlatformOptions options = {})
      : platform_(std::move(options)), rest_(TrustingRestClient(platform_.ca_file())) {
    config_->SetAPIEndpoint(platform_.https_url("api"));
    config_->SetAuthenticationEndpoint(platform_.https_url("login"));
    config_->SetIAMEndpoint(platform_.https_url("iam"));
  }

  // "https://<label>.zt.localhost:<port>"
  std::string Url(const std::string& label) const { return platform_.https_url(label); }
  // The Host header (without port) of a derived service.
  static std::string Host(const std::string& label) { return label + ".zt.localhost"; }

  zt::testing::FakePlatform platform_;
  TestConfig config_;
  std::shared_ptr<rest::Client> rest_;
};

}  // namespace zt::api::testing
