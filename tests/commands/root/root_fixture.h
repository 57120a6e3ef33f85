// The root commands end to end: the built zt against the fake platform over HTTPS. The
// platform's own hosts (api, kvrp, iam under zt.localhost) are reached directly; the
// built-in hosts of the public region list and the CLI information go through the CONNECT
// relay set as HTTPS_PROXY.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "sdk/configuration/core_config/repository.h"
#include "support/connect_relay.h"
#include "support/fake_platform.h"
#include "support/unprivileged.h"
#include "support/zt_runner.h"

namespace zt::commands::root::testing {

using zt::testing::FakeResponse;
using zt::testing::ZtResult;

inline constexpr const char* kPublicRegionsHost = "regions.cloud.zantrel.com";
inline constexpr const char* kCLIInfoHost = "clis.cloud.zantrel.com";

inline std::string Fixture(const std::string& name) {
  return platform::ReadWholeFile(std::string(ZT_TESTS_DIR) + "/commands/root/fixtures/" + name)
      .value_or("");
}

class RootCommandTest : public ::testing::Test {
 protected:
  RootCommandTest() : relay_(platform_.https_port()) {
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    zt_.SetEnv("HTTPS_PROXY", relay_.url());
    RouteEndpoint("api");
    RoutePublicRegions(Fixture("regions.json"));
    RouteCLIInfo("0.6.4", "");
  }

  // "https://<label>.zt.localhost:<port>"
  std::string Url(const std::string& label) const { return platform_.https_url(label); }
  static std::string Host(const std::string& label) { return label + ".zt.localhost"; }
  // The domain the CLI information lists minimum versions under for the "api" endpoint.
  std::string Domain() const { return "zt.localhost:" + std::to_string(platform_.https_port()); }

  // The controller at <label>.zt.localhost and its proxy at kvrp.zt.localhost.
  void RouteEndpoint(const std::string& label) {
    platform_.RouteForHost(
        Host(label), "GET", "/v2/info",
        FakeResponse{200, R"({"name":"Zantrel","build":"2.92.0-b1","version":0,
          "api_version":"2.92.0","authorization_endpoint":")" +
                              Url("login") + R"(","token_endpoint":")" + Url("uaa") + R"("})"});
    platform_.RouteForHost(
        Host("kvrp"), "GET", "/v2/info",
        FakeResponse{200, R"({"region":"us-south","console_endpoint":")" + Url("console") +
                              R"(","iam_endpoint":")" + Url("iam") + R"("})"});
    platform_.RouteForHost(Host("kvrp"), "GET", "/v2/regions",
                           FakeResponse{200, Fixture("regions.json")});
  }
  void RoutePublicRegions(const std::string& body, int status = 200) {
    platform_.RouteForHost(kPublicRegionsHost, "GET", "/v2/regions", FakeResponse{status, body});
  }
  void RouteCLIInfo(const std::string& latest, const std::string& minimum) {
    std::string min_versions =
        minimum.empty() ? "{}" : R"({")" + Domain() + R"(":[")" + minimum + R"(","0.6.0"]})";
    platform_.RouteForHost(
        kCLIInfoHost, "GET", "/info",
        FakeResponse{200, R"({"download_page":"https://)" + std::string(kCLIInfoHost) +
                              R"(/download","latest_version":")" + latest + R"(","min_versions":)" +
                              min_versions + "}"});
  }

  ZtResult Zt(const std::vector<std::string>& args, const std::string& stdin_text = "") {
    return zt_.Run(args, stdin_text);
  }

  // A fresh store over the files the runs write (read anew on every call).
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> Stored() const {
    return sdk::configuration::core_config::NewCoreConfigFromPath(
        zt_.config_dir() + "/.cf/config.json", zt_.config_dir() + "/config.json",
        [](const Error&) {});
  }

  // An endpoint already set, as "api" leaves it.
  void SetEndpoint(const std::string& label = "api") {
    ZtResult result = Zt({"api", Url(label)});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  }

  // A logged-in session with every target, as login and target leave it.
  void LogIn() {
    auto config = Stored();
    config->SetUAAToken("bearer uaa-token");
    config->SetUAARefreshToken("uaa-refresh");
    config->SetIAMToken("bearer iam-token");
    config->SetIAMRefreshToken("iam-refresh");
    config->SetAccount({"account-guid", "Account", "owner@example.com"});
    config->SetResourceGroup({"group-guid", "default", "ACTIVE", true, "quota"});
    config->SetOrganizationFields({"org-guid", "org", {}});
    config->SetSpaceFields({"space-guid", "dev", false});
  }

  // Runs zt as an ordinary user over the files the runs so far wrote, with the main file made
  // read-only, so that its mode binds when the suite runs as the superuser; `check` sees the
  // result (in the child that ran it, as the superuser).
  void ZtWithReadOnlyMainFile(const std::vector<std::string>& args,
                              const std::function<void(const ZtResult&)>& check) {
    if (::geteuid() == 0) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(zt_.home())) {
        EXPECT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
      }
    }
    EXPECT_TRUE(platform::SetFileMode(zt_.config_dir() + "/config.json", 0444));
    zt::testing::RunUnprivileged([&] { check(Zt(args)); }, zt_.home());
  }

  zt::testing::FakePlatform platform_;
  zt::testing::ConnectRelay relay_;
  zt::testing::ZtRunner zt_;
};

}  // namespace zt::commands::root::testing
