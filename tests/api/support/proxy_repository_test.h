// The fixture of the repositories behind the multi-region proxy: the proxy's host derived
// from the API endpoint ("kvrp"), a stored UAA token, and the failures every listing must
// report as themselves rather than as "not found".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "support/refusing_port.h"

namespace zt::api::testing {

class ProxyRepositoryTest : public PlatformTest {
 protected:
  ProxyRepositoryTest() {
    config_->SetUAAToken("bearer uaa-token");
    config_->SetUAARefreshToken("stale-refresh");
  }

  // One way a request fails, made to happen by `arrange` for every request to `path`.
  struct Failure {
    std::string name;
    std::function<void(ProxyRepositoryTest&, const std::string& path)> arrange;
    std::string message;  // a part of the error text
  };

  static std::vector<Failure> ListingFailures() {
    return {
        {"server error",
         [](ProxyRepositoryTest& t, const std::string& path) {
           t.platform_.Route("GET", path, zt::testing::FakeResponse{500, R"({"message":"down"})"});
         },
         "Status code: 500; description: down."},
        {"expired login",
         [](ProxyRepositoryTest& t, const std::string& path) {
           t.platform_.ServeUaaTokens();
           t.platform_.Route("GET", path, zt::testing::FakeResponse{401, R"({"message":"no"})"});
         },
         "Your login state has expired."},
        {"refused connection",
         [](ProxyRepositoryTest& t, const std::string&) {
           t.refused_ = std::make_unique<ScopedEnv>(
               "KVRP_ENDPOINT", "https://127.0.0.1:" + std::to_string(t.closed_.port()));
         },
         "https_proxy"},
        {"html reply",
         [](ProxyRepositoryTest& t, const std::string& path) {
           t.platform_.Route("GET", path, zt::testing::FakeResponse{200, "<html>", "text/html"});
         },
         "invalid character '<' looking for beginning of value"},
        {"resources no list",
         [](ProxyRepositoryTest& t, const std::string& path) {
           t.platform_.Route("GET", path, zt::testing::FakeResponse{200, R"({"resources":{}})"});
         },
         "Error parsing JSON"},
        {"field of the wrong type",
         [](ProxyRepositoryTest& t, const std::string& path) {
           t.platform_.Route(
               "GET", path,
               zt::testing::FakeResponse{200, R"({"resources":[{"entity":{"name":7}}]})"});
         },
         "Error parsing JSON"},
    };
  }

  void Undo() {
    refused_.reset();
    platform_.ClearRoutes();
    platform_.ClearRequests();
  }

  ScopedEnv kvrp_env_{"KVRP_ENDPOINT", std::nullopt};
  std::unique_ptr<ScopedEnv> refused_;
  zt::testing::RefusingPort closed_;
  std::unique_ptr<clients::APIClient> kvrp_ = clients::NewKVRPAPIClient(*config_, *rest_);
};

}  // namespace zt::api::testing
