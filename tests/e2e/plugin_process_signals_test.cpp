// zt and its plug-in's process end together, and keep the signals that zt found ignored. For
// each command that runs in a plug-in's process (a built-in plug-in's at its hidden question,
// a built-in one's waiting on a slow reply, an installed one's that waits) and each way a
// signal comes (sent to zt alone, typed at the terminal, sent to the group of a run that
// ignores it, zt killed), zt runs as the job of a shell with job control, as a user's shell
// runs it, and the table gives the run's exit status. Each case checks that the child is gone
// within a second of zt's end (or still runs where the signal is ignored), that the terminal
// echoes as it did, and that nothing is read or sent once zt has ended. An installed plug-in
// is not tied to zt's life: after a SIGKILL of zt only its end is left unchecked.
//
// Where a signal ended the plug-in's process, zt ends by that signal, with no core file of its
// own: a bash script that runs the command stops at a ^C as it stops for any other, and goes on
// after the other ends. And each signal that another process sends to zt reaches the plug-in's
// process, once, continued should it have been stopped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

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
#include "support/processes.h"
#include "support/pty.h"
#include "support/silent_listener.h"
#include "support/temp_dir.h"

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

// A run that outlives what should have ended it fails the case, and is killed (through
// `kill_target` where that is given: a group, as a negative number), so that the table goes on.
void EndOrKill(int pid, const std::string& failure, int kill_target = 0) {
  if (ProcessEndsWithin(pid, std::chrono::seconds(10))) return;
  ADD_FAILURE() << failure;
  ::kill(kill_target != 0 ? kill_target : pid, SIGKILL);
}

// The test plug-in, installed in the runner's configuration.
void InstallTestPlugin(ZtRunner& zt) {
  const std::string dir = zt.config_dir() + "/plugins/test-plugin";
  fs::create_directories(dir);
  fs::copy_file(ZtRunner::FakePath("test_plugin"), dir + "/test-plugin",
                fs::copy_options::overwrite_existing);
  zt.AllowPlaceholderText();  // the plug-in protocol's usages are templates
  auto metadata = zt.RunProgram(dir + "/test-plugin", {"SendMetadata"});
  zt.AllowPlaceholderText(false);
  ASSERT_EQ(metadata.exit_code, 0) << metadata.err;
  nlohmann::ordered_json store;
  store["Plugins"]["test-plugin"] = nlohmann::ordered_json::parse(metadata.out);
  std::ofstream(zt.config_dir() + "/plugins/config.json") << store.dump(2);
}

class PluginProcessSignalsTest : public InfraEndToEnd {
 protected:
  PluginProcessSignalsTest() {
    // The runs that SIGQUIT ends leave no core behind.
    struct rlimit no_core {};
    ::setrlimit(RLIMIT_CORE, &no_core);
    api_.Stall("Skarneth_Account/getVirtualGuests.json");
    InstallTestPlugin(zt_);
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
    EndOrKill(run->job_pid(), "zt still runs");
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

enum WaitingCommand {
  kInstalledPluginSleeping,
  kSkVsListOnASilentHost,
  kCatalogSearchOnASilentHost
};
constexpr std::array<const char*, 3> kWaitingCommandNames = {"an installed plug-in's sleep",
                                                             "zt sk vs list on a silent host",
                                                             "zt catalog search on a silent host"};

enum class Ending { kCtrlCTyped, kTermToZtAlone, kChildKilled, kChildSegfault };

struct EndRow {
  const char* ending_name;
  Ending ending;
  // The script (and zt) started with SIGINT ignored: the ^C ends nothing, and zt is then sent
  // a SIGTERM.
  bool interrupts_ignored;
  int zt_ended_by;
  bool script_stops;
};

const EndRow kEndRows[] = {
    {"^C typed", Ending::kCtrlCTyped, false, SIGINT, true},
    {"^C typed, SIGINT ignored by the script", Ending::kCtrlCTyped, true, SIGTERM, false},
    {"SIGTERM to zt alone", Ending::kTermToZtAlone, false, SIGTERM, false},
    {"the plug-in's process killed", Ending::kChildKilled, false, SIGKILL, false},
    {"the plug-in's process ended by SIGSEGV", Ending::kChildSegfault, false, SIGSEGV, false},
};

std::string ListedCores(const std::string& dir) {
  std::string cores;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("core")) cores += name + " ";
  }
  return cores;
}

class PluginEndTest : public InfraEndToEnd {
 protected:
  PluginEndTest() {
    // As many a user's shell has it: a core file wherever a process dumps one.
    struct rlimit core {};
    ::getrlimit(RLIMIT_CORE, &core);
    core.rlim_cur = core.rlim_max;
    ::setrlimit(RLIMIT_CORE, &core);
    InstallTestPlugin(zt_);
    // Logged in to a region of the platform, as the catalog's commands need.
    fs::create_directories(zt_.config_dir() + "/.cf");
    std::ofstream(zt_.config_dir() + "/.cf/config.json")
        << R"({"ConfigVersion":3,"Target":"https://api.us-south.cloud.zantrel.com",)"
           R"("APIVersion":"2.0","AccessToken":"bearer cf-token"})";
    std::ofstream(zt_.config_dir() + "/config.json")
        << R"({"ConsoleEndpoint":"https://cloud.zantrel.com","Region":"us-south",)"
           R"("RegionID":"zantrel:public:us-south","RegionType":"public",)"
           R"("IAMEndpoint":"https://iam.cloud.zantrel.com","IAMToken":"Bearer iam-token",)"
           R"("UsageStatsDisabled":true})";
  }

  static std::vector<std::string> Words(WaitingCommand command) {
    static const std::array<std::vector<std::string>, 3> kWords = {
        std::vector<std::string>{"tp", "sleep"}, {"sk", "vs", "list"}, {"catalog", "search", "db"}};
    return kWords[command];
  }

  // The shell's script run in the test's folder, with zt and the words as its arguments.
  std::vector<std::string> ScriptRunning(const char* shell, const std::string& script,
                                         const std::vector<std::string>& words) const {
    std::vector<std::string> argv = {shell, "-c", R"(cd "$0" && )" + script, dir_.path(),
                                     ZtRunner::BinaryPath()};
    argv.insert(argv.end(), words.begin(), words.end());
    return argv;
  }

  std::map<std::string, std::string> Environment(const SilentListener& host) const {
    return {{"ZANTREL_HOME", zt_.home()},
            {"HOME", zt_.home()},
            {"SSL_CERT_FILE", platform_.ca_file()},
            {"ENV_SK_API_ENDPOINT", host.url() + "/rest/v3.1"},
            {"RESOURCE_CATALOG_ENDPOINT", host.url()},
            {"TEST_PLUGIN_RECORD", record_},
            {"LC_ALL", "C"}};
  }

  // Until the plug-in's process waits: asleep, or for the silent host's answer.
  static bool Ready(WaitingCommand command, PtyProcess& run, SilentListener& host) {
    if (command == kInstalledPluginSleeping) return run.ReadUntil("sleeping");
    return host.WaitForConnection(std::chrono::seconds(20));
  }

  static int OnlyChildOf(int parent) {
    for (int i = 0; i < 2000; ++i) {
      std::vector<int> children = ChildProcessesOf(parent);
      if (children.size() == 1) return children[0];
      std::this_thread::sleep_for(milliseconds(10));
    }
    return -1;
  }

  // The command run by the shell's script on a terminal, once the plug-in's process waits:
  // zt, the script's only child (the script itself where it execs zt), and that process.
  // A run that did not get so far has no child (-1).
  struct Waiting {
    std::optional<PtyProcess> run;
    int zt = -1;
    int child = -1;
    std::string output() const { return run ? run->output() : ""; }
  };
  Waiting StartWaiting(WaitingCommand command, const char* shell, const std::string& script,
                       bool script_execs_zt, SilentListener& host) const {
    Waiting started{
        PtyProcess::Start(ScriptRunning(shell, script, Words(command)), Environment(host))};
    if (!started.run || !Ready(command, *started.run, host)) return started;
    started.zt = script_execs_zt ? started.run->pid() : OnlyChildOf(started.run->pid());
    if (started.zt > 0) started.child = OnlyChildOf(started.zt);
    return started;
  }

  // The ending of the row, to zt and to the plug-in's process.
  static void Deliver(const EndRow& row, Waiting& started) {
    const int zt = started.zt;
    const int child = started.child;
    switch (row.ending) {
      case Ending::kCtrlCTyped:
        started.run->Write("\x03");
        break;
      case Ending::kTermToZtAlone:
        ::kill(zt, SIGTERM);
        break;
      case Ending::kChildKilled:
        ::kill(child, SIGKILL);
        break;
      case Ending::kChildSegfault: {
        // The child's own core file is not the point: only zt could leave one then.
        struct rlimit none {};
        ::prlimit(child, RLIMIT_CORE, &none, nullptr);
        ::kill(child, SIGSEGV);
        break;
      }
    }
    if (row.interrupts_ignored) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      EXPECT_TRUE(ProcessRuns(zt)) << "zt ended";
      EXPECT_TRUE(ProcessRuns(child)) << "the plug-in's process ended";
      ::kill(zt, SIGTERM);
    }
  }

  // zt run by a bash script's loop on a terminal: whether the script stops, and that the
  // plug-in's process is gone with zt.
  void CheckTheScript(WaitingCommand command, const EndRow& row) {
    SilentListener host;
    const std::string loop = R"(for i in 1 2; do "$@"; echo "next $i rc=$?"; done)";
    Waiting started = StartWaiting(
        command, "/bin/bash", (row.interrupts_ignored ? "trap '' INT; " : "") + loop, false, host);
    ASSERT_GT(started.child, 0) << started.output();
    PtyProcess* run = &*started.run;
    const int script = run->pid();
    Deliver(row, started);
    EXPECT_TRUE(ProcessEndsWithin(started.zt, std::chrono::seconds(10))) << "zt still runs";
    EXPECT_TRUE(ProcessEndsWithin(started.child, std::chrono::seconds(1))) << "the child lives on";
    if (row.script_stops) {
      EndOrKill(script, "the script goes on\n" + run->output(), -script);
      const int status = run->WaitStatus();
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)
          << "the script ended with " << status << "\n"
          << run->output();
      EXPECT_EQ(run->output().find("next 1"), std::string::npos) << run->output();
    } else {
      const std::string next = "next 1 rc=" + std::to_string(128 + row.zt_ended_by);
      EXPECT_TRUE(run->ReadUntil(next)) << run->output();
      // The loop goes on, to the next run of the command.
      EXPECT_GT(OnlyChildOf(script), 0) << run->output();
      ::kill(-script, SIGKILL);
    }
  }

  // zt run alone on a terminal: how it ended, as the system tells its parent, and that it left
  // no core file.
  void CheckZtsEnd(WaitingCommand command, const EndRow& row) {
    SilentListener host;
    Waiting started = StartWaiting(
        command, "/bin/sh",
        std::string(row.interrupts_ignored ? "trap '' INT; " : "") + R"(exec "$@")", true, host);
    ASSERT_GT(started.child, 0) << started.output();
    PtyProcess* run = &*started.run;
    Deliver(row, started);
    EndOrKill(started.zt, "zt still runs");
    const int status = run->WaitStatus();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.zt_ended_by)
        << "zt ended with " << (WIFEXITED(status) ? "exit " : "signal ")
        << (WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)) << "\n"
        << run->output();
    EXPECT_FALSE(WIFSIGNALED(status) && WCOREDUMP(status)) << "zt dumped its core";
    EXPECT_EQ(ListedCores(dir_.path()), "");
    if (ProcessRuns(started.child)) ::kill(started.child, SIGKILL);
  }

  void CheckEveryRow(WaitingCommand command) {
    for (const EndRow& row : kEndRows) {
      SCOPED_TRACE(std::string(kWaitingCommandNames[command]) + ", " + row.ending_name);
      CheckTheScript(command, row);
      CheckZtsEnd(command, row);
    }
  }

  TempDir dir_;
  std::string record_ = dir_.Path("record");
};

TEST_F(PluginEndTest, AnInstalledPluginsEndBySignalIsZtsEnd) {
  CheckEveryRow(kInstalledPluginSleeping);
}

TEST_F(PluginEndTest, SkVsListsEndBySignalIsZtsEnd) { CheckEveryRow(kSkVsListOnASilentHost); }

TEST_F(PluginEndTest, CatalogSearchsEndBySignalIsZtsEnd) {
  CheckEveryRow(kCatalogSearchOnASilentHost);
}

// The built-in plug-ins' process is zt itself, which a signal ends as it ends any program
// that does not catch it: its parent then ends by that signal in turn.
TEST_F(PluginEndTest, ABuiltInPluginsProcessIsEndedByTheSignalItself) {
  const std::vector<std::string> commands[] = {{"run-builtin", "skarneth", "vs", "list"},
                                               {"run-builtin", "resource-catalog", "search", "db"}};
  for (const auto& words : commands) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(words[1] + ", signal " + std::to_string(signal));
      SilentListener host;
      auto run =
          PtyProcess::Start(ScriptRunning("/bin/sh", R"(exec "$@")", words), Environment(host));
      ASSERT_TRUE(run);
      ASSERT_TRUE(host.WaitForConnection(std::chrono::seconds(20))) << run->output();
      ::kill(run->pid(), signal);
      EndOrKill(run->pid(), "still runs");
      const int status = run->WaitStatus();
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
          << "ended with " << status << "\n"
          << run->output();
    }
  }
}

// A plug-in that takes its time to end on a SIGTERM gets a second one too: the user's second
// kill, or a supervisor's.
TEST_F(PluginEndTest, EverySignalSentToZtAloneReachesThePlugin) {
  SilentListener host;
  auto run = PtyProcess::Start({ZtRunner::BinaryPath(), "tp", "linger"}, Environment(host));
  ASSERT_TRUE(run);
  ASSERT_TRUE(run->ReadUntil("lingering")) << run->output();
  ASSERT_GT(OnlyChildOf(run->pid()), 0);
  ::kill(run->pid(), SIGTERM);
  std::this_thread::sleep_for(milliseconds(500));
  ::kill(run->pid(), SIGTERM);
  EndOrKill(run->pid(), "zt still runs");
  EXPECT_EQ(run->Wait(), 0) << run->output();
  std::ifstream record(record_);
  std::string logged((std::istreambuf_iterator<char>(record)), {});
  EXPECT_EQ(logged, "TERM\nTERM\n");
}

// A plug-in that relays each SIGTERM it gets to its parent, as some wrappers do, gets one
// for one sent to zt: what it sends itself is not passed back to it. The sender may be in
// zt's own process group (a launcher that starts zt without a group of its own) or not.
TEST_F(PluginEndTest, ASignalThePluginRelaysToZtIsNotPassedBack) {
  for (bool sent_from_zts_group : {false, true}) {
    SCOPED_TRACE(sent_from_zts_group ? "sent by the launcher in zt's group" : "sent by another");
    SilentListener host;
    std::map<std::string, std::string> environment = Environment(host);
    environment["TEST_PLUGIN_RELAY"] = "1";
    fs::remove(record_);
    auto run = PtyProcess::Start(
        ScriptRunning("/bin/sh", R"({ "$@" & }; read sent; kill -TERM $!; wait $!)",
                      {"tp", "linger"}),
        environment);
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->ReadUntil("lingering")) << run->output();
    const int zt = OnlyChildOf(run->pid());
    ASSERT_GT(zt, 0);
    if (sent_from_zts_group) {
      run->Write("\n");
    } else {
      ::kill(zt, SIGTERM);
    }
    EndOrKill(zt, "zt still runs");
    std::ifstream record(record_);
    std::string logged((std::istreambuf_iterator<char>(record)), {});
    EXPECT_EQ(logged.substr(0, 100), "TERM\n") << logged.size() << " bytes";
    if (!sent_from_zts_group) run->Write("\n");
    EndOrKill(run->pid(), "the launcher still runs", -run->pid());
  }
}

// A plug-in's process that was stopped takes the SIGTERM sent to zt once continued, and both
// end, the installed plug-in's and a built-in one's alike.
TEST_F(PluginEndTest, AStoppedPluginIsContinuedAndEndsWithZt) {
  for (WaitingCommand command : {kInstalledPluginSleeping, kSkVsListOnASilentHost}) {
    SCOPED_TRACE(kWaitingCommandNames[command]);
    SilentListener host;
    Waiting started = StartWaiting(command, "/bin/sh", R"(exec "$@")", true, host);
    ASSERT_GT(started.child, 0) << started.output();
    PtyProcess* run = &*started.run;
    const int child = started.child;
    ::kill(child, SIGSTOP);
    for (int i = 0; i < 2000 && ProcessState(child) != 'T'; ++i) {
      std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_TRUE(ProcessState(child) == 'T');
    ::kill(run->pid(), SIGTERM);
    EndOrKill(run->pid(), "zt still runs");
    EXPECT_EQ(run->Wait(), 128 + SIGTERM) << run->output();
    EXPECT_TRUE(ProcessEndsWithin(child, std::chrono::seconds(1))) << "the child lives on";
    if (ProcessRuns(child)) ::kill(child, SIGKILL);
  }
}

}  // namespace
}  // namespace zt::testing
