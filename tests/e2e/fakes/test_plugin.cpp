// An external plug-in for the end-to-end tests, built on the plug-in SDK. Name, version,
// minimum CLI version and namespace are fixed at compile time (TP_NAME, TP_VERSION,
// TP_MIN_CLI, TP_NAMESPACE; see test_plugin_variants.cmake), by default "test-plugin" 1.2.3
// in namespace "tp". TP_ECHO_NAME renames echo; TP_DECLARES_NAMESPACE 0 leaves the namespace
// out of the plug-in's own namespaces, for a namespace the core already has:
//   echo (alias e)  appends {"args", "namespace", "cli", "cf_home", "dir", "plugin",
//                   "version"} as one JSON line to $TEST_PLUGIN_RECORD and exits with
//                   $TEST_PLUGIN_EXIT (default 0)
//   wait            prints "waiting", then waits for an interrupt, prints "interrupted" and
//                   exits with 7; an interrupt ignored on entry stays ignored, as a
//                   well-behaved program leaves it, and the wait then lasts
//   sleep           prints "sleeping", then waits with every signal's action as found, so
//                   that the first one that ends a process ends it
//   linger          prints "lingering", appends "TERM" to $TEST_PLUGIN_RECORD for each
//                   SIGTERM it gets, and exits with 0 three seconds after the first, as a
//                   program that cleans up on TERM does; with $TEST_PLUGIN_RELAY set it
//                   also sends each SIGTERM on to its parent, as a wrapper that relays does
//   *               anything else in the namespace: recorded like echo
// $TEST_PLUGIN_METADATA makes SendMetadata misbehave: "hang" never answers (appending to
// $TEST_PLUGIN_HEARTBEAT while it runs, when set), "flood" prints megabytes of metadata
// without end.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "sdk/plugin/entry.h"

#ifndef TP_NAME
#define TP_NAME "test-plugin"
#endif
#ifndef TP_VERSION
#define TP_VERSION 1, 2, 3
#endif
#ifndef TP_MIN_CLI
#define TP_MIN_CLI 0, 5, 0
#endif
#ifndef TP_NAMESPACE
#define TP_NAMESPACE "tp"
#endif
#ifndef TP_ECHO_NAME
#define TP_ECHO_NAME "echo"
#endif
#ifndef TP_DECLARES_NAMESPACE
#define TP_DECLARES_NAMESPACE 1
#endif

namespace {

using zt::sdk::plugin::PluginContext;
using zt::sdk::plugin::PluginMetadata;

volatile sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

int g_record_fd = -1;
volatile sig_atomic_t g_terminations = 0;
bool g_relay = false;
void OnTerminate(int) {
  g_terminations = g_terminations + 1;
  if (g_record_fd >= 0) (void)!write(g_record_fd, "TERM\n", 5);
  if (g_relay) kill(getppid(), SIGTERM);
}

class TestPlugin final : public zt::sdk::plugin::Plugin {
 public:
  PluginMetadata GetMetadata() override {
    PluginMetadata metadata;
    metadata.Name = TP_NAME;
    metadata.Version = {TP_VERSION};
    metadata.MinCliVersion = {TP_MIN_CLI};
    metadata.SDKVersion = {2, 3, 4};  // the SDK answers with its own
    if (TP_DECLARES_NAMESPACE) metadata.Namespaces = {{TP_NAMESPACE, "Test plug-in commands"}};
    metadata.Commands = {
        {.Namespace = TP_NAMESPACE,
         .Name = TP_ECHO_NAME,
         .Alias = "e",
         .Description = "Record the call",
         .Usage = "${COMMAND_NAME} tp echo <args> [--name NAME]",
         .Flags = {{"name", "Who is asking", true}, {"loud", "Shout", false}}},
        {.Namespace = TP_NAMESPACE,
         .Name = "wait",
         .Alias = "",
         .Description = "Wait for an interrupt",
         .Usage = "",
         .Flags = {}},
        {.Namespace = TP_NAMESPACE,
         .Name = "*",
         .Alias = "",
         .Description = "Anything else",
         .Usage = "",
         .Flags = {}},
    };
    return metadata;
  }

  void Run(PluginContext& context, const std::vector<std::string>& args) override {
    if (!args.empty() && args[0] == "wait") Wait();
    if (!args.empty() && args[0] == "sleep") Sleep();
    if (!args.empty() && args[0] == "linger") Linger();
    nlohmann::json record;
    record["args"] = args;
    record["namespace"] = context.CommandNamespace();
    record["cli"] = context.CLIName();
    const char* cf_home = std::getenv("CF_HOME");
    record["cf_home"] = cf_home != nullptr ? cf_home : "";
    record["dir"] = context.PluginDirectory();
    record["plugin"] = TP_NAME;
    record["version"] = zt::sdk::plugin::VersionType{TP_VERSION}.String();
    if (const char* file = std::getenv("TEST_PLUGIN_RECORD")) {
      std::ofstream(file, std::ios::app) << record.dump() << "\n";
    }
    const char* code = std::getenv("TEST_PLUGIN_EXIT");
    std::exit(code != nullptr ? std::atoi(code) : 0);
  }

 private:
  // Catches the signal, blocked until the wait that the mask returned lets it in, so that one
  // sent right after the plug-in says it waits is not missed. One ignored on entry stays so.
  static sigset_t CatchForTheWait(int signal, void (*handler)(int)) {
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, signal);
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    struct sigaction found {};
    sigaction(signal, nullptr, &found);
    if (found.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    return previous;
  }

  [[noreturn]] static void Wait() {
    sigset_t previous = CatchForTheWait(SIGINT, OnInterrupt);
    std::fputs("waiting\n", stdout);
    std::fflush(stdout);
    while (!g_interrupted) sigsuspend(&previous);
    std::fputs("interrupted\n", stdout);
    std::fflush(stdout);
    std::exit(7);
  }

  [[noreturn]] static void Sleep() {
    std::fputs("sleeping\n", stdout);
    std::fflush(stdout);
    for (;;) pause();
  }

  [[noreturn]] static void Linger() {
    const char* record = std::getenv("TEST_PLUGIN_RECORD");
    if (record != nullptr) g_record_fd = open(record, O_WRONLY | O_APPEND | O_CREAT, 0600);
    g_relay = std::getenv("TEST_PLUGIN_RELAY") != nullptr;
    sigset_t previous = CatchForTheWait(SIGTERM, OnTerminate);
    std::fputs("lingering\n", stdout);
    std::fflush(stdout);
    while (g_terminations == 0) sigsuspend(&previous);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    timespec left{3, 0};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    std::exit(0);
  }
};

}  // namespace

void MisbehaveOnSendMetadata(int argc, char** argv) {
  const char* how = std::getenv("TEST_PLUGIN_METADATA");
  if (how == nullptr || argc != 2 || std::string_view(argv[1]) != "SendMetadata") return;
  if (std::string_view(how) == "hang") {
    // With $TEST_PLUGIN_HEARTBEAT it shows that it still runs, a byte every 50 ms, for at
    // most a minute, so that a test that fails leaves no process behind for long.
    if (const char* beat = std::getenv("TEST_PLUGIN_HEARTBEAT")) {
      for (int i = 0; i < 1200; ++i) {
        std::ofstream(beat, std::ios::app) << '.';
        usleep(50 * 1000);
      }
      std::exit(1);
    }
    for (;;) pause();
  }
  if (std::string_view(how) == "flood") {
    std::fputs("{\"Name\":\"", stdout);
    for (;;) std::fputs("floodfloodfloodfloodfloodfloodfloodfloodfloodflood", stdout);
  }
}

int main(int argc, char** argv) {
  MisbehaveOnSendMetadata(argc, argv);
  TestPlugin plugin;
  zt::sdk::plugin::Run(plugin, std::vector<std::string>(argv + 1, argv + argc));
  return 0;
}
