// zt and its plug-in's process end together, and keep the signals that zt found ignored. For
// each command that runs in a plug-in's process (a built-in plug-in's at its hidden question,
// a built-in one's waiting on a slow reply, an installed one's that waits) and each way a
// signal comes (sent to zt alone, typed at the terminal, sent to the group of a run that
// ignores it, zt killed), zt runs as the job of a shell with job control, as a user's shell
// runs it, and the table gives the run's exit status. Each case checks that the child is gone
// within a second of zt's end (or still runs where the signal is ignored), that the terminal
// echoes as it did, and that nothing is read or sent once zt has ended. An installed plug-in
// is not tied to zt's life: after a SIGKILL of zt only its end is left unchecked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/infra_end_to_end.h"
#include "support/pty.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

enum PluginCommand { kSkInitAtItsQuestion, kSkVsListWaitingOnAReply, kInstalledPluginWaiting };
constexpr std::array<const char*, 3> kPluginCommandNames = {
    "zt sk init at its question", "zt sk vs list on a slow reply", "an installed plug-in's wait"};

constexpr const char* kTypedAfterTheEnd = "typed-after-the-end";

struct SignalCase {
  const char* delivery;
  // Ignored on entry, as the wrapper of the run sets them with trap ('' for none).
  const char* ignored;
  std::function<void(PtyProcess&)> send;
  // The exit status of each command's run; where the signal is ignored, after a SIGTERM to zt
  // that follows it a second later.
  std::array<int, 3> status;
  bool ignored_by_all = false;
};

const std::vector<SignalCase>& SignalCases() {
  auto to_zt = [](int signal) { return [signal](PtyProcess& run) { run.SignalJob(signal); }; };
  auto typed = [](const char* keys) { return [keys](PtyProcess& run) { run.Write(keys); }; };
  auto to_group = [](int signal) {
    return [signal](PtyProcess& run) { run.SignalJobGroup(signal); };
  };
  // The prompt's watch ends the built-in plug-in's process with 2 on every signal.
  static const std::vector<SignalCase> table = {
      {"SIGTERM to zt alone", "", to_zt(SIGTERM), {2, 128 + SIGTERM, 128 + SIGTERM}},
      {"SIGHUP to zt alone", "", to_zt(SIGHUP), {2, 128 + SIGHUP, 128 + SIGHUP}},
      {"SIGQUIT to zt alone", "", to_zt(SIGQUIT), {2, 128 + SIGQUIT, 128 + SIGQUIT}},
      // The installed plug-in catches SIGINT and ends with 7.
      {"SIGINT to zt alone", "", to_zt(SIGINT), {2, 128 + SIGINT, 7}},
      {"Ctrl-C typed", "", typed("\x03"), {2, 128 + SIGINT, 7}},
      {"Ctrl-\\ typed", "", typed("\x1c"), {2, 128 + SIGQUIT, 128 + SIGQUIT}},
      {"SIGHUP to the group under nohup",
       "HUP",
       to_group(SIGHUP),
       {2, 128 + SIGTERM, 128 + SIGTERM},
       true},
      {"SIGINT to a script's background job",
       "INT QUIT",
       to_group(SIGINT),
       {2, 128 + SIGTERM, 128 + SIGTERM},
       true},
      {"SIGKILL to zt", "", to_zt(SIGKILL), {128 + SIGKILL, 128 + SIGKILL, 128 + SIGKILL}},
  };
  return table;
}

// A process that runs and is no zombie.
bool ProcessRuns(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  auto after_name = line.rfind(')');
  return after_name != std::string::npos && after_name + 2 < line.size() &&
         line[after_name + 2] != 'Z';
}

std::vector<int> ChildProcessesOf(int parent) {
  std::vector<int> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    auto after_name = line.rfind(')');
    if (after_name == std::string::npos) continue;
    std::istringstream fields(line.substr(after_name + 2));
    std::string state;
    int ppid = 0;
    fields >> state >> ppid;
    if (ppid == parent) children.push_back(std::stoi(name));
  }
  return children;
}

bool ProcessEndsWithin(int pid, milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (ProcessRuns(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

class PluginProcessSignalsTest : public InfraEndToEnd {
 protected:
  PluginProcessSignalsTest() {
    // The runs that SIGQUIT ends leave no core behind.
    struct rlimit no_core {};
    ::setrlimit(RLIMIT_CORE, &no_core);
    api_.Stall("Skarneth_Account/getVirtualGuests.json");
    InstallTestPlugin();
  }

  void InstallTestPlugin() {
    const std::string dir = zt_.config_dir() + "/plugins/test-plugin";
    fs::create_directories(dir);
    fs::copy_file(ZtRunner::FakePath("test_plugin"), dir + "/test-plugin",
                  fs::copy_options::overwrite_existing);
    zt_.AllowPlaceholderText();  // the plug-in protocol's usages are templates
    auto metadata = zt_.RunProgram(dir + "/test-plugin", {"SendMetadata"});
    zt_.AllowPlaceholderText(false);
    ASSERT_EQ(metadata.exit_code, 0) << metadata.err;
    nlohmann::ordered_json store;
    store["Plugins"]["test-plugin"] = nlohmann::ordered_json::parse(metadata.out);
    std::ofstream(zt_.config_dir() + "/plugins/config.json") << store.dump(2);
  }

  std::optional<PtyProcess> Start(PluginCommand command, const std::string& ignored) {
    static const std::array<std::vector<std::string>, 3> kArgs = {
        std::vector<std::string>{"sk", "init"}, {"sk", "vs", "list"}, {"tp", "wait"}};
    std::vector<std::string> argv;
    if (!ignored.empty()) argv = {"/bin/sh", "-c", "trap '' " + ignored + "; exec \"$0\" \"$@\""};
    argv.push_back(ZtRunner::BinaryPath());
    argv.insert(argv.end(), kArgs[command].begin(), kArgs[command].end());
    return PtyProcess::StartJob(argv,
                                {{"ZANTREL_HOME", zt_.home()},
                                 {"HOME", zt_.home()},
                                 {"SSL_CERT_FILE", platform_.ca_file()},
                                 {"ENV_SK_API_ENDPOINT", api_.rest_endpoint()}},
                                ShellOnStop::kLeavesTheMode);
  }

  // Until the plug-in's process waits: at the hidden question, for the reply, for a signal.
  bool Ready(PluginCommand command, PtyProcess& run) {
    switch (command) {
      case kSkInitAtItsQuestion:
        return run.ReadUntil("Choose how") && run.Write("1\n") &&
               run.ReadUntil("API endpoint URL") && run.Write("\n") && run.ReadUntil("Username") &&
               run.Write("\n") && run.ReadUntil("API key or password:") && run.WaitForEcho(false);
      case kSkVsListWaitingOnAReply:
        return platform_.WaitForRequestCount(1, std::chrono::seconds(20)) >= 1;
      case kInstalledPluginWaiting:
        return run.ReadUntil("waiting");
    }
    return false;
  }

  void Check(PluginCommand command, const SignalCase& row) {
    SCOPED_TRACE(std::string(kPluginCommandNames[command]) + ", " + row.delivery);
    platform_.ClearRequests();
    auto run = Start(command, row.ignored);
    ASSERT_TRUE(run);
    ASSERT_TRUE(Ready(command, *run)) << run->output();
    std::vector<int> children;
    for (int i = 0; i < 2000 && children.empty(); ++i) {
      children = ChildProcessesOf(run->job_pid());
      if (children.empty()) std::this_thread::sleep_for(milliseconds(10));
    }
    ASSERT_EQ(children.size(), 1u) << run->output();
    const int child = children[0];
    row.send(*run);
    if (row.ignored_by_all) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      EXPECT_TRUE(ProcessRuns(run->job_pid())) << "zt ended";
      EXPECT_TRUE(ProcessRuns(child)) << "the plug-in's process ended";
      run->SignalJob(SIGTERM);
    }
    // A run that outlives the signal is ended, so that the table goes on.
    if (!ProcessEndsWithin(run->job_pid(), std::chrono::seconds(10))) {
      ADD_FAILURE() << "zt still runs";
      run->SignalJob(SIGKILL);
    }
    EXPECT_EQ(run->Wait(), row.status[command]) << run->output();
    const bool tied = command != kInstalledPluginWaiting || row.status[command] != 128 + SIGKILL;
    if (tied) {
      EXPECT_TRUE(ProcessEndsWithin(child, std::chrono::seconds(1))) << "the child lives on";
    }
    EXPECT_TRUE(run->EchoOn());
    const std::size_t sent = platform_.RequestCount();
    run->Write(std::string(kTypedAfterTheEnd) + "\n");
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_EQ(platform_.RequestCount(), sent) << "sent after zt ended";
    for (const auto& request : platform_.Requests()) {
      EXPECT_EQ((request.query + request.body).find(kTypedAfterTheEnd), std::string::npos);
    }
    if (ProcessRuns(child)) ::kill(child, SIGKILL);
  }
};

TEST_F(PluginProcessSignalsTest, SkInitAtItsQuestionEndsWithZtAndKeepsWhatZtFoundIgnored) {
  for (const SignalCase& row : SignalCases()) Check(kSkInitAtItsQuestion, row);
}

TEST_F(PluginProcessSignalsTest, SkVsListOnASlowReplyEndsWithZtAndKeepsWhatZtFoundIgnored) {
  for (const SignalCase& row : SignalCases()) Check(kSkVsListWaitingOnAReply, row);
}

TEST_F(PluginProcessSignalsTest, AnInstalledPluginGetsWhatIsSentToZtAndKeepsWhatZtFoundIgnored) {
  for (const SignalCase& row : SignalCases()) Check(kInstalledPluginWaiting, row);
}

}  // namespace
}  // namespace zt::testing
