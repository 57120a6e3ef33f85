// The Cloud Foundry tool beside the executable and the usage-analytics collector on the
// search path, both played by the fake recorder, seen through the built zt.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/zt_runner.h"
#include "toolkit/time.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

// A copy of zt laid out as an installation: <dir>/zt and <dir>/cfcli/cf.
class InstalledZt {
 public:
  InstalledZt() {
    fs::create_directories(dir_.Path("bin/cfcli"));
    fs::copy_file(ZtRunner::BinaryPath(), dir_.Path("bin/zt"));
    fs::copy_file(ZtRunner::FakePath("fake_recorder"), dir_.Path("bin/cfcli/cf"));
    fs::create_directories(dir_.Path("collector"));
    fs::copy_file(ZtRunner::FakePath("fake_recorder"), dir_.Path("collector/zantrel-analytics"));
  }
  ZtResult Run(ZtRunner& zt, const std::vector<std::string>& args) const {
    zt.PrependPath(dir_.Path("bin"));
    return zt.RunProgram("zt", args);
  }
  std::string collector_dir() const { return dir_.Path("collector"); }
  std::string record_file() const { return dir_.Path("record.jsonl"); }

 private:
  TempDir dir_;
};

TEST(CfExecutorEndToEnd, HandsTheWordsToTheToolWithCfHomeAndPassesItsExitCode) {
  InstalledZt installed;
  ZtRunner zt;
  zt.SetEnv("FAKE_RECORD_FILE", installed.record_file());
  zt.SetEnv("FAKE_EXIT_CODE", "5");
  zt.SetEnv("FAKE_STDOUT", "tool output\n");
  auto result = installed.Run(zt, {"cf", "help", "-a", "a b"});
  EXPECT_EQ(result.exit_code, 5) << result.out << result.err;
  EXPECT_NE(result.out.find("Invoking 'cf help -a a b'..."), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("tool output\n"), std::string::npos);

  auto lines = ReadRecordLines(installed.record_file());
  ASSERT_EQ(lines.size(), 1u);
  auto record = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(record["args"], (nlohmann::json{"help", "-a", "a b"}));
  EXPECT_EQ(record["env"]["CF_HOME"], zt.config_dir());
}

TEST(CfExecutorEndToEnd, WordsThatNameNoCfCommandPassThroughToTheTool) {
  InstalledZt installed;
  ZtRunner zt;
  zt.SetEnv("FAKE_RECORD_FILE", installed.record_file());
  zt.SetEnv("FAKE_EXIT_CODE", "3");
  auto result = installed.Run(zt, {"cf", "apps", "--guid", "a b"});
  // A default action's failure ends with exit code 1.
  EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
  EXPECT_NE(result.out.find("Invoking 'cf apps --guid a b'..."), std::string::npos) << result.out;
  auto lines = ReadRecordLines(installed.record_file());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["args"], (nlohmann::json{"apps", "--guid", "a b"}));
}

// The announcement hides the password of "cf auth" as it hides that of "cf login -p"; the
// tool gets it as typed.
TEST(CfExecutorEndToEnd, ThePasswordOfAnAuthIsHiddenInTheAnnouncement) {
  InstalledZt installed;
  ZtRunner zt;
  zt.SetEnv("FAKE_RECORD_FILE", installed.record_file());
  auto result = installed.Run(zt, {"cf", "auth", "me@example.com", "S3cr3t"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Invoking 'cf auth me@example.com ******'..."), std::string::npos)
      << result.out;
  EXPECT_EQ((result.out + result.err).find("S3cr3t"), std::string::npos);
  auto lines = ReadRecordLines(installed.record_file());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["args"],
            (nlohmann::json{"auth", "me@example.com", "S3cr3t"}));
}

TEST(CfExecutorEndToEnd, QuietSwitchDropsTheAnnounceLine) {
  InstalledZt installed;
  ZtRunner zt;
  zt.SetEnv("FAKE_RECORD_FILE", installed.record_file());
  auto result = installed.Run(zt, {"-q", "cf", "help"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out.find("Invoking"), std::string::npos) << result.out;
  EXPECT_EQ(ReadRecordLines(installed.record_file()).size(), 1u);
}

std::string Base64(const unsigned char* data, unsigned length) {
  std::string out(4 * ((length + 2) / 3), '\0');
  int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(length));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// The collector is detached and not waited for: poll for the line it appends.
std::vector<std::string> WaitForCollectorLines(const std::string& file, std::size_t count) {
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) {
    lines = ReadRecordLines(file);
    if (lines.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return lines;
}

TEST(AnalyticsEndToEnd, EveryCoreCommandHandsASignedRecordToTheCollector) {
  InstalledZt installed;
  ZtRunner zt;
  zt.PrependPath(installed.collector_dir());
  zt.SetEnv("FAKE_RECORD_FILE", installed.record_file());
  ASSERT_EQ(installed.Run(zt, {"cf", "help"}).exit_code, 0);

  // One line from the fake tool, one from the fake collector.
  auto lines = WaitForCollectorLines(installed.record_file(), 2);
  ASSERT_EQ(lines.size(), 2u);
  nlohmann::json collected;
  for (const auto& line : lines) {
    auto entry = nlohmann::json::parse(line);
    if (!entry["args"].empty() && entry["args"][0] == "collect") collected = entry;
  }
  ASSERT_FALSE(collected.is_null()) << lines[0] << "\n" << lines[1];
  ASSERT_EQ(collected["args"].size(), 2u);
  auto record = nlohmann::json::parse(collected["args"][1].get<std::string>());
  EXPECT_EQ(record["type"], "command");

  auto timestamp = toolkit::ParseRFC3339(record["timestamp"].get<std::string>());
  ASSERT_TRUE(timestamp);
  std::string signed_text =
      "command\n" + std::to_string(toolkit::UnixNanoseconds(*timestamp)) + "\n";
  std::string key = ZT_ANALYTICS_KEY;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned mac_length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(signed_text.data()), signed_text.size(), mac,
       &mac_length);
  EXPECT_EQ(record["v"], Base64(mac, mac_length)) << record.dump();
}

TEST(AnalyticsEndToEnd, NothingIsCollectedWhenUsageStatsAreDisabled) {
  InstalledZt installed;
  ZtRunner zt;
  zt.PrependPath(installed.collector_dir());
  zt.SetEnv("FAKE_RECORD_FILE", installed.record_file());
  // The setting lives in the main configuration file.
  ASSERT_EQ(zt.Run({"--version"}).exit_code, 0);
  auto config = nlohmann::json::parse(zt.home_dir().Read(".zantrel/config.json"));
  config["UsageStatsDisabled"] = true;
  zt.home_dir().Write(".zantrel/config.json", config.dump(2));

  ASSERT_EQ(installed.Run(zt, {"cf", "help"}).exit_code, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadRecordLines(installed.record_file()).size(), 1u);  // the tool's line only
}

}  // namespace
}  // namespace zt::testing
