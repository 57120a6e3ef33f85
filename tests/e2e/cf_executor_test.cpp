// The Cloud Foundry tool beside the executable and the usage-analytics collector on the
// search path, both played by the fake recorder, seen through the built zt.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "support/pty.h"
#include "support/temp_dir.h"
#include "support/zt_runner.h"
#include "toolkit/time.h"

extern char** environ;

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

// While zt waits for the Cloud Foundry tool, the rules of a plug-in's process hold: the
// terminal's ^C reaches the tool and does not end zt first, a signal sent to zt alone is passed
// on, and zt ends by the signal that ended the tool, with no core file of its own. A tool that
// exits keeps its codes: a cf command's run ends with the tool's code, the words that name no
// cf command (passed through to the tool) with 1 on any failure. Each row runs both, with the
// stand-in tool in cfcli/ beside zt, zt in a session of its own (as `setsid zt cf apps`), on a
// terminal for the ^C typed. It checks zt's wait status, the signals the tool was sent, and
// that the tool is gone when zt ends (or at least within a second).
namespace tool_ends {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

enum class Ending { kSentToZt, kCtrlCTyped, kToolEndedBy, kToolExits };

// How a process ended, as its parent reads it.
struct EndSeen {
  bool by_signal = false;
  int number = 0;  // the signal, or the exit code
};
std::string Describe(const EndSeen& end) {
  return (end.by_signal ? "signal " : "exit ") + std::to_string(end.number);
}
constexpr EndSeen BySignal(int signal) { return {true, signal}; }
constexpr EndSeen Exit(int code) { return {false, code}; }

struct ToolEndRow {
  const char* name;
  Ending ending;
  int number;  // the signal sent, or the tool's exit code
  // zt's end for the words passed through ("cf apps") and for a cf command ("cf help").
  std::array<EndSeen, 2> zt_ends;
  const char* tool_got;  // the signals in the tool's log, one a line
};

using enum Ending;
const ToolEndRow kToolEndRows[] = {
    {"SIGTERM to zt alone", kSentToZt, SIGTERM, {BySignal(SIGTERM), BySignal(SIGTERM)}, "TERM\n"},
    {"SIGHUP to zt alone", kSentToZt, SIGHUP, {BySignal(SIGHUP), BySignal(SIGHUP)}, "HUP\n"},
    {"SIGINT to zt alone", kSentToZt, SIGINT, {BySignal(SIGINT), BySignal(SIGINT)}, "INT\n"},
    {"^C typed", kCtrlCTyped, SIGINT, {BySignal(SIGINT), BySignal(SIGINT)}, "INT\n"},
    {"the tool killed", kToolEndedBy, SIGKILL, {BySignal(SIGKILL), BySignal(SIGKILL)}, ""},
    {"the tool's SIGSEGV", kToolEndedBy, SIGSEGV, {BySignal(SIGSEGV), BySignal(SIGSEGV)}, ""},
    {"the tool exits 0", kToolExits, 0, {Exit(0), Exit(0)}, ""},
    {"the tool exits 1", kToolExits, 1, {Exit(1), Exit(1)}, ""},
    {"the tool exits 130", kToolExits, 130, {Exit(1), Exit(130)}, ""},
};

const std::vector<std::string> kToolWords[] = {{"cf", "apps"}, {"cf", "help"}};

bool Runs(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  auto after_name = line.rfind(')');
  return after_name != std::string::npos && after_name + 2 < line.size() &&
         line[after_name + 2] != 'Z';
}

bool EndsWithin(int pid, milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (Runs(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

class CfToolEndTest : public ::testing::Test {
 protected:
  // zt and the stand-in tool laid out as an installation, once: <dir>/bin/zt (a link to the
  // build's, where the system allows it) and <dir>/bin/cfcli/cf.
  static void SetUpTestSuite() {
    installation_ = new TempDir;
    fs::create_directories(installation_->Path("bin/cfcli"));
    std::error_code not_linked;
    fs::create_hard_link(ZtRunner::BinaryPath(), installation_->Path("bin/zt"), not_linked);
    if (not_linked) fs::copy_file(ZtRunner::BinaryPath(), installation_->Path("bin/zt"));
    fs::copy_file(ZtRunner::FakePath("fake_cf_tool"), installation_->Path("bin/cfcli/cf"));
  }
  static void TearDownTestSuite() {
    delete installation_;
    installation_ = nullptr;
  }

  CfToolEndTest() {
    zt_.home_dir().Write(".zantrel/config.json", R"({"UsageStatsDisabled":true})");
    // As many a user's shell has it: a core file wherever a process dumps one.
    ::getrlimit(RLIMIT_CORE, &found_core_);
    struct rlimit core = found_core_;
    core.rlim_cur = core.rlim_max;
    ::setrlimit(RLIMIT_CORE, &core);
  }
  ~CfToolEndTest() override { ::setrlimit(RLIMIT_CORE, &found_core_); }

  std::map<std::string, std::string> Environment(const ToolEndRow& row) const {
    std::map<std::string, std::string> env = {
        {"ZANTREL_HOME", zt_.home()}, {"HOME", zt_.home()}, {"FAKE_CF_LOG", log_}, {"LC_ALL", "C"}};
    if (row.ending == Ending::kToolExits) env["FAKE_CF_EXIT"] = std::to_string(row.number);
    return env;
  }

  // zt in a session of its own without a terminal, every signal at its default; its output
  // goes to a file.
  int StartAlone(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& env) const {
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
      std::string entry = *e;
      if (env.count(entry.substr(0, entry.find('='))) == 0) entries.push_back(entry);
    }
    for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = argv;
    std::vector<char*> args;
    for (auto& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.path().c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    if (::posix_spawn(&pid, args[0], &actions, &attributes, args.data(), envp.data()) != 0) {
      pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
  }

  // The tool's process id once it has said that it started; -1 when it did not within 20 s.
  int ToolStarted() const {
    for (int i = 0; i < 4000; ++i) {
      std::string logged = ReadAll(log_);
      auto line_end = logged.find('\n');
      if (logged.starts_with("started ") && line_end != std::string::npos) {
        return std::stoi(logged.substr(8, line_end - 8));
      }
      std::this_thread::sleep_for(milliseconds(5));
    }
    return -1;
  }

  void Check(const ToolEndRow& row, std::size_t command) {
    const std::string words = kToolWords[command][0] + " " + kToolWords[command][1];
    SCOPED_TRACE(std::string(row.name) + ", zt " + words);
    fs::remove(log_);
    std::vector<std::string> argv = {installation_->Path("bin/zt")};
    argv.insert(argv.end(), kToolWords[command].begin(), kToolWords[command].end());
    std::optional<PtyProcess> terminal = row.ending == Ending::kCtrlCTyped
                                             ? PtyProcess::Start(argv, Environment(row))
                                             : std::nullopt;
    ASSERT_EQ(terminal.has_value(), row.ending == Ending::kCtrlCTyped);
    const int zt = terminal ? terminal->pid() : StartAlone(argv, Environment(row));
    ASSERT_GT(zt, 0);
    const int tool = ToolStarted();
    ASSERT_GT(tool, 0) << ReadAll(output_) << (terminal ? terminal->output() : "");
    switch (row.ending) {
      case Ending::kSentToZt:
        ::kill(zt, row.number);
        break;
      case Ending::kCtrlCTyped:
        terminal->Write("\x03");
        break;
      case Ending::kToolEndedBy: {
        // The tool's own core file is not the point: only zt could leave one then.
        struct rlimit none {};
        ::prlimit(tool, RLIMIT_CORE, &none, nullptr);
        ::kill(tool, row.number);
        break;
      }
      case Ending::kToolExits:
        break;
    }
    if (!EndsWithin(zt, std::chrono::seconds(10))) {
      ADD_FAILURE() << "zt still runs";
      ::kill(zt, SIGKILL);
    }
    const bool ran_at_zts_end = Runs(tool);
    const bool gone_within_a_second = EndsWithin(tool, std::chrono::seconds(1));
    int status = -1;
    if (terminal) {
      status = terminal->WaitStatus();
    } else {
      while (::waitpid(zt, &status, 0) < 0 && errno == EINTR) {
      }
    }
    const EndSeen seen = WIFSIGNALED(status) ? BySignal(WTERMSIG(status))
                                             : Exit(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::string logged = ReadAll(log_);
    logged = logged.substr(logged.find('\n') + 1);  // after "started <pid>"
    std::string shown_log = logged;
    for (char& c : shown_log) c = c == '\n' ? ' ' : c;
    std::printf("| %-26s | zt %-7s | %-11s | %-4s | %-3s | %-3s |\n", row.name, words.c_str(),
                Describe(seen).c_str(), shown_log.c_str(), ran_at_zts_end ? "yes" : "no",
                gone_within_a_second ? "yes" : "no");
    EXPECT_EQ(Describe(seen), Describe(row.zt_ends[command]))
        << ReadAll(output_) << (terminal ? terminal->output() : "");
    EXPECT_FALSE(WIFSIGNALED(status) && WCOREDUMP(status)) << "zt dumped its core";
    EXPECT_EQ(logged, row.tool_got);
    EXPECT_FALSE(ran_at_zts_end) << "zt ended before the tool";
    EXPECT_TRUE(gone_within_a_second) << "the tool lives on";
    if (Runs(tool)) ::kill(tool, SIGKILL);
  }

  static TempDir* installation_;
  ZtRunner zt_;
  TempDir dir_;
  std::string log_ = dir_.Path("tool.log");
  std::string output_ = dir_.Path("output");
  struct rlimit found_core_ {};
};

TempDir* CfToolEndTest::installation_ = nullptr;

TEST_F(CfToolEndTest, ZtEndsWithTheToolAsWithAPluginsProcess) {
  std::printf("| row | words | zt's end | the tool got | ran at zt's end | gone within 1 s |\n");
  for (const ToolEndRow& row : kToolEndRows) {
    for (std::size_t command = 0; command < std::size(kToolWords); ++command) Check(row, command);
  }
}

}  // namespace tool_ends

}  // namespace
}  // namespace zt::testing
