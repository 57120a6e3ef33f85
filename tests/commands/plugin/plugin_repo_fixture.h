// The plugin commands end to end: the built zt with a fresh home and a test TMPDIR, and a
// plug-in repository on the fake platform over HTTPS that lists real test plug-in binaries
// (the variants of tests/e2e/fakes/test_plugin.cpp) with their real SHA-1s.
//
//   Serve({{"echo", "1.0.0", "plugin_echo_1_0_0"}, {"echo", "2.0.0", "plugin_echo_2_0_0"}});
//   auto result = zt_.Run({"plugin", "install", "echo", "-r", "Test-Repo"});
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/process/checksum.h"
#include "runtime/process/process.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "support/zt_runner.h"

namespace zt::commands::plugin::testing {

namespace fs = std::filesystem;
using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::ZtRunner;

// One listed version of a plug-in and how its binary is served.
struct Listed {
  std::string name;
  std::string version;
  std::string binary;  // a fake's target name; "" lists no binary for this platform
  std::string min_cli = "";
  std::string disposition = "";  // Content-Disposition of the binary's reply, if any
  int status = 200;              // of the binary's reply
  bool wrong_checksum = false;
  std::vector<std::string> tags = {};
  std::string description = "";
};

class PluginCommandTest : public ::testing::Test {
 protected:
  PluginCommandTest() {
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    zt_.SetEnv("TMPDIR", tmp_.path());
    zt_.SetEnv("TEST_PLUGIN_RECORD", record_);
    // The default repository is the fake, like any other added one.
    WriteRepos({{"Zantrel", RepoURL()}, {"Test-Repo", RepoURL()}});
  }

  ~PluginCommandTest() override {
    // Every run, refused or not, cleans up its temporary directories.
    EXPECT_TRUE(fs::is_empty(tmp_.path()))
        << "left in TMPDIR: " << fs::directory_iterator(tmp_.path())->path();
  }

  std::string RepoURL() const { return platform_.https_url("repo"); }

  // The main configuration file with only these repositories.
  void WriteRepos(const std::vector<std::pair<std::string, std::string>>& repos);

  nlohmann::json ConfiguredRepos() const;

  // Lists the versions on /zt/list (plug-ins in order of first appearance) and serves each
  // binary at /bin/<name>/<version>.
  void Serve(const std::vector<Listed>& versions);

  void ServeListing(std::string body, int status = 200) {
    platform_.Route("GET", "/zt/list", FakeResponse(status, std::move(body)));
  }

  // Installs a fake from a local copy, as a user would.
  void InstallLocal(const std::string& fake) {
    auto result = zt_.Run({"plugin", "install", ZtRunner::FakePath(fake), "-f"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  }

  std::string PluginsDir() const { return zt_.config_dir() + "/plugins"; }

  // Name and version of every installed plug-in as the store file holds them.
  std::map<std::string, std::string> Store() const;

  // The plug-ins directory's entries (below it, relative), sorted.
  std::vector<std::string> PluginFiles() const {
    std::vector<std::string> files;
    if (!fs::exists(PluginsDir())) return files;
    for (const auto& entry : fs::recursive_directory_iterator(PluginsDir())) {
      files.push_back(fs::relative(entry.path(), PluginsDir()).string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // The JSON lines the test plug-ins recorded.
  std::vector<nlohmann::json> Records() const;

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  FakePlatform platform_;
  ZtRunner zt_;
  zt::testing::TempDir tmp_;
  std::string record_ = zt_.home() + "/plugin-record.jsonl";
};

// The tests of the commands over installed plug-ins (list, show, uninstall) and of the
// repository commands (repos, repo-add, repo-remove, repo-plugins, repo-plugin).
class InstalledPluginsTest : public PluginCommandTest {};
class RepoCommandsTest : public PluginCommandTest {};

}  // namespace zt::commands::plugin::testing
