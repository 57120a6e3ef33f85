// zt started by a parent that ignores SIGCHLD (some daemons and supervisors leave it so, and
// exec keeps it) still waits for every child that it starts and waits for: the built-in
// plug-ins' process, an installed plug-in's, the metadata capture of `plugin install`, the
// Cloud Foundry tool. Each command ends as it does with SIGCHLD at its default, its exit code
// and output alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/zt_runner.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

TEST(SigchldIgnoredEndToEnd, EveryChildThatIsWaitedForEndsAsWithTheDefault) {
  TempDir dir;
  ZtRunner zt;
  // A copy of zt laid out as an installation, with the tool in cfcli/ beside it, played by
  // the fake recorder.
  fs::create_directories(dir.Path("bin/cfcli"));
  fs::copy_file(ZtRunner::BinaryPath(), dir.Path("bin/zt"));
  fs::copy_file(ZtRunner::FakePath("fake_recorder"), dir.Path("bin/cfcli/cf"));
  zt.SetEnv("FAKE_RECORD_FILE", dir.Path("tool-record"));
  zt.SetEnv("FAKE_EXIT_CODE", "5");
  zt.SetEnv("TEST_PLUGIN_RECORD", dir.Path("plugin-record"));
  zt.SetEnv("TEST_PLUGIN_EXIT", "4");
  zt.AllowPlaceholderText();  // the plug-in protocol's usages are templates
  ASSERT_EQ(zt.Run({"plugin", "install", ZtRunner::FakePath("test_plugin")}).exit_code, 0);
  zt.AllowPlaceholderText(false);

  struct Case {
    const char* name;
    std::string program;
    std::vector<std::string> args;
    int exit_code;
  };
  const Case cases[] = {
      {"sk help", ZtRunner::BinaryPath(), {"sk", "help"}, 0},
      {"an installed plug-in's command", ZtRunner::BinaryPath(), {"tp", "echo", "a"}, 4},
      {"plugin install of a file",
       ZtRunner::BinaryPath(),
       {"plugin", "install", ZtRunner::FakePath("plugin_hello_1_0_0")},
       0},
      {"zt cf", dir.Path("bin/zt"), {"cf", "help"}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ignoring = {"-c", "trap '' CHLD; exec \"$0\" \"$@\"", c.program};
    ignoring.insert(ignoring.end(), c.args.begin(), c.args.end());
    ZtResult runs[2];
    for (int i = 0; i < 2; ++i) {
      (void)zt.Run({"plugin", "uninstall", "hello"});  // each install of it a fresh one
      runs[i] = i == 0 ? zt.RunProgram(c.program, c.args) : zt.RunProgram("/bin/bash", ignoring);
    }
    EXPECT_EQ(runs[0].exit_code, c.exit_code) << runs[0].out << runs[0].err;
    EXPECT_EQ(runs[1].exit_code, runs[0].exit_code) << runs[1].out << runs[1].err;
    EXPECT_EQ(runs[1].out, runs[0].out);
    EXPECT_EQ(runs[1].err, runs[0].err);
  }
}

}  // namespace
}  // namespace zt::testing
