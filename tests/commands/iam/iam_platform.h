// The end-to-end ground of the identity and access commands: the fake platform over HTTPS
// serving the identity service under its own host, and zt run with a configuration as
// "login" and "target" leave it: identity and UAA tokens and an account.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "api/support/iam_routes.h"
#include "platform/files.h"
#include "support/fake_platform.h"
#include "support/zt_runner.h"

namespace zt::commands::iam::testing {

using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::ZtResult;

inline const std::string kBoundTo = "crn:v1:zantrel:public:::a/account-1:::";

class IAMCommandTest : public ::testing::Test {
 protected:
  IAMCommandTest() {
    runner_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    WriteConfiguration();
  }

  // The user "user@example.com" logged in to account "Zantrel Test" (account-1).
  void WriteConfiguration() {
    std::string dir = runner_.config_dir();
    ASSERT_TRUE(platform::CreateDirectories(dir + "/.cf", 0700).has_value());
    std::string iam = zt::testing::MintToken(
        R"({"iam_id":"iam-user-1","email":"user@example.com","account":{"bss":"account-1"}})");
    std::string uaa = zt::testing::MintToken(
        R"({"user_name":"user@example.com","email":"user@example.com","user_id":"uaa-user-1"})");
    Write(dir + "/config.json",
          R"({"ConsoleEndpoint":")" + platform_.https_url("console") +
              R"(","Region":"us-south","RegionID":"qelt:rk:us-south","RegionType":"public",)"
          R"("CloudName":"zantrel","CloudType":"public","IAMEndpoint":")" +
              platform_.https_url("iam") + R"(","IAMID":"iam-user-1","IAMToken":"bearer )" + iam +
              R"(","IAMRefreshToken":"iam-refresh","Account":{"GUID":"account-1",)"
              R"("Name":"Zantrel Test","Owner":"user@example.com"},)"
              R"("CheckCLIVersionDisabled":true,"UsageStatsDisabled":true})");
    Write(dir + "/.cf/config.json",
          R"({"ConfigVersion":3,"APIVersion":"2.75.0","Target":")" + platform_.https_url("api") +
              R"(","AuthorizationEndpoint":")" + platform_.https_url("login") +
              R"(","UaaEndpoint":")" + platform_.https_url("uaa") + R"(","AccessToken":"bearer )" +
              uaa + R"(","RefreshToken":"uaa-refresh"})");
  }

  ZtResult Zt(std::vector<std::string> words, const std::string& input = "") {
    words.insert(words.begin(), "iam");
    return runner_.Run(words, input);
  }

  void ServeServiceIDs(std::vector<std::string> items, std::size_t per_page = 50) {
    api::testing::RouteIAMPages(platform_, Host("iam"), "/serviceids", std::move(items), per_page);
  }

  std::vector<RecordedRequest> Requests(const std::string& method) const {
    std::vector<RecordedRequest> found;
    for (const auto& request : platform_.Requests()) {
      if (request.method == method) found.push_back(request);
    }
    return found;
  }

  static std::string Host(const std::string& label) { return label + ".zt.localhost"; }

  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  FakePlatform platform_;
  zt::testing::ZtRunner runner_;
};

}  // namespace zt::commands::iam::testing
