// The end-to-end fixture of the core commands: the fake platform over HTTPS, and zt run with
// a configuration as "login" and "target" leave it: the user "user@example.com" with
// identity and UAA tokens, logged in to account "Zantrel Test" (account-1) in region
// us-south. A namespace's fixture adds its own fields and routes.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "support/fake_platform.h"
#include "support/zt_runner.h"

namespace zt::commands::testing {

using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::ZtResult;

class LoggedInCommandTest : public ::testing::Test {
 protected:
  // `namespace_word` goes before the words of every Zt() call ("" for root commands).
  explicit LoggedInCommandTest(std::string namespace_word)
      : namespace_word_(std::move(namespace_word)) {
    runner_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
  }

  // Writes both configuration files. `extra` holds more fields of zt's own file and
  // `cf_extra` of the Cloud Foundry tool's file, each as `"Key":value,` text.
  void WriteSession(const std::string& extra = "", const std::string& cf_extra = "") {
    std::string dir = runner_.config_dir();
    ASSERT_TRUE(platform::CreateDirectories(dir + "/.cf", 0700).has_value());
    std::string iam = zt::testing::MintToken(
        R"({"iam_id":"iam-user-1","email":"user@example.com","account":{"bss":"account-1"}})");
    std::string uaa = zt::testing::MintToken(
        R"({"user_name":"user@example.com","email":"user@example.com","user_id":"uaa-user-1"})");
    Write(dir + "/config.json",
          R"({"ConsoleEndpoint":")" + platform_.https_url("console") +
              R"(","Region":"us-south","RegionID":"qelt:rk:us-south","RegionType":"public",)" +
              extra + R"("IAMEndpoint":")" + platform_.https_url("iam") +
              R"(","IAMID":"iam-user-1","IAMToken":"bearer )" + iam +
              R"(","IAMRefreshToken":"iam-refresh","Account":{"GUID":"account-1",)"
              R"("Name":"Zantrel Test","Owner":"user@example.com"},)"
              R"("CheckCLIVersionDisabled":true,"UsageStatsDisabled":true})");
    Write(dir + "/.cf/config.json",
          R"({"ConfigVersion":3,"APIVersion":"2.75.0",)" + cf_extra + R"("Target":")" +
              platform_.https_url("api") + R"(","AuthorizationEndpoint":")" +
              platform_.https_url("login") + R"(","UaaEndpoint":")" + platform_.https_url("uaa") +
              R"(","AccessToken":"bearer )" + uaa + R"(","RefreshToken":"uaa-refresh"})");
  }

  ZtResult Zt(std::vector<std::string> words, const std::string& input = "") {
    if (!namespace_word_.empty()) words.insert(words.begin(), namespace_word_);
    return runner_.Run(words, input);
  }

  std::vector<RecordedRequest> Requests(const std::string& method) const {
    std::vector<RecordedRequest> found;
    for (const auto& request : platform_.Requests()) {
      if (request.method == method) found.push_back(request);
    }
    return found;
  }
  std::vector<RecordedRequest> Requests(const std::string& method, const std::string& path) const {
    return platform_.RequestsTo(method, path);
  }

  static std::string Host(const std::string& label) { return label + ".zt.localhost"; }

  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  FakePlatform platform_;
  zt::testing::ZtRunner runner_;

 private:
  std::string namespace_word_;
};

}  // namespace zt::commands::testing
