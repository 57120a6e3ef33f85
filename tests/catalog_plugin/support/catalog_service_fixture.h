// The fixture of the catalog client and repository tests: the fake platform over HTTPS as
// the catalog service (reached through RESOURCE_CATALOG_ENDPOINT) and the identity
// service's token renewal, and a plug-in context over a configuration in a temporary
// directory, logged in with an identity token.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog_plugin/api/client.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/http/http_fixture.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/rest/client.h"
#include "support/fake_platform.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::catalog_plugin::testing {

using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

// A page of a listing: its resources (JSON texts) and its "next" (none when empty).
inline std::string Page(const std::vector<std::string>& resources, const std::string& next = "") {
  std::string body = R"({"offset":0,"limit":100,"resource_count":)" +
                     std::to_string(resources.size()) + R"(,"resources":[)";
  for (std::size_t i = 0; i < resources.size(); ++i) body += (i ? "," : "") + resources[i];
  body += "]";
  if (!next.empty()) body += R"(,"next":")" + next + "\"";
  return body + "}";
}

inline std::string EntryJson(const std::string& id, const std::string& children = "") {
  std::string body = R"({"id":")" + id + R"(","name":"name-)" + id + R"(","kind":"service")";
  if (!children.empty()) body += R"(,"children":[)" + children + "]";
  return body + "}";
}

class CatalogServiceTest : public ::testing::Test {
 protected:
  CatalogServiceTest() {
    config_ = sdk::configuration::core_config::NewCoreConfigFromPath(
        dir_.Path("cf/config.json"), dir_.Path("config.json"), [](const Error&) {});
    config_->SetAPIEndpoint(platform_.https_url("api"));
    config_->SetIAMEndpoint(platform_.https_url("iam"));
    config_->SetIAMToken("Bearer old-access");
    config_->SetIAMRefreshToken("old-refresh");
    auto rest = std::make_shared<sdk::rest::Client>(sdk::http::testing::TrustingClient(),
                                                    sdk::http::Header{});
    context_ = sdk::plugin::NewPluginContext(dir_.Path("plugins/catalog"), *config_, rest);
  }

  std::string Base() const { return platform_.https_url("catalog"); }
  static std::string Host() { return "catalog.zt.localhost"; }

  // The identity service's renewal: a new token for the stored refresh token, or a refusal.
  void ServeRenewal(bool succeed = true) {
    platform_.Route("POST", "/identity/token", [this, succeed](const RecordedRequest&) {
      ++renewals_;
      if (!succeed) return FakeResponse{400, R"({"errorCode":"ZTNIM0407E"})"};
      return FakeResponse{200, R"({"access_token":"new-access","refresh_token":"new-refresh",)"
                               R"("token_type":"Bearer","expires_in":3600})"};
    });
  }

  // Answers the route with the replies in turn, the last one again after them.
  void ServeInTurn(const std::string& method, const std::string& path,
                   std::vector<FakeResponse> replies) {
    auto answered = std::make_shared<std::size_t>(0);
    platform_.Route(method, path, [replies, answered](const RecordedRequest&) {
      return replies[std::min((*answered)++, replies.size() - 1)];
    });
  }

  std::unique_ptr<api::Client> NewClient() { return api::NewClient(Base(), *context_); }

  zt::testing::FakePlatform platform_;
  zt::testing::TempDir dir_;
  zt::testing::ScopedEnv ca_{"SSL_CERT_FILE", platform_.ca_file()};
  zt::testing::ScopedEnv endpoint_{"RESOURCE_CATALOG_ENDPOINT", Base()};
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_;
  std::unique_ptr<sdk::plugin::PluginContext> context_;
  int renewals_ = 0;
};

}  // namespace zt::catalog_plugin::testing
