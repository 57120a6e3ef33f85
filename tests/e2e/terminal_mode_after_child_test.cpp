// A script goes on with the terminal as it was before zt started its plug-in's process, as a
// shell keeps the mode for a job: the built-in plug-ins' process, ended by a signal at the
// hidden question of `zt sk init` while the echo is off, cannot put it back itself, so zt
// does before it ends by that signal. `stty -a` after it then shows the echo on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/infra_end_to_end.h"
#include "support/processes.h"
#include "support/pty.h"

namespace zt::testing {
namespace {
namespace mode_after_child {

int OnlyChildOf(int parent) {
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> children = ChildProcessesOf(parent);
    if (children.size() == 1) return children[0];
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// The local modes that `stty -a` printed after `marker`: "echo" or "-echo", "" for neither.
std::string EchoShownAfter(const std::string& output, const std::string& marker) {
  auto at = output.find(marker);
  if (at == std::string::npos) return "";
  std::istringstream words(output.substr(at));
  std::string word;
  while (words >> word) {
    if (word == "echo" || word == "-echo") return word;
  }
  return "";
}

class TerminalModeAfterChildTest : public InfraEndToEnd {};

TEST_F(TerminalModeAfterChildTest, AScriptFindsTheEchoOnAfterThePluginsProcessIsKilled) {
  for (int signal : {SIGKILL, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE("the plug-in's process ended by signal " + std::to_string(signal));
    auto run = PtyProcess::Start(
        {"/bin/bash", "-c", R"("$0" sk init; echo "mode after:"; stty -a; echo "mode shown")",
         ZtRunner::BinaryPath()},
        {{"ZANTREL_HOME", zt_.home()},
         {"HOME", zt_.home()},
         {"SSL_CERT_FILE", platform_.ca_file()},
         {"ENV_SK_API_ENDPOINT", api_.rest_endpoint()},
         {"LC_ALL", "C"}});
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->ReadUntil("Choose how") && run->Write("1\n") &&
                run->ReadUntil("API endpoint URL") && run->Write("\n") &&
                run->ReadUntil("Username") && run->Write("\n") &&
                run->ReadUntil("API key or password:") && run->WaitForEcho(false))
        << run->output();
    const int zt = OnlyChildOf(run->pid());
    ASSERT_GT(zt, 0) << run->output();
    const int child = OnlyChildOf(zt);
    ASSERT_GT(child, 0) << run->output();
    // Its own core file is not the point.
    struct rlimit none {};
    ::prlimit(child, RLIMIT_CORE, &none, nullptr);
    ::kill(child, signal);
    EXPECT_TRUE(run->ReadUntil("mode shown")) << run->output();
    EXPECT_EQ(EchoShownAfter(run->output(), "mode after:"), "echo") << run->output();
    run->Wait();
  }
}

}  // namespace mode_after_child
}  // namespace
}  // namespace zt::testing
