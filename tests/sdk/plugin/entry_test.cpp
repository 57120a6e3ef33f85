/*
 * Checks how a plug-in's entry point turns its arguments into work: the single argument
 * SendMetadata prints the plug-in's metadata as JSON, and other argument lists reach the plug-in's
 * own Run with a context. Cases that print or end the process run in a forked child, whose output
 * and exit code come back through a pipe and waitpid. Plain command runs stay in the test process,
 * because what the plug-in records in a child would be lost to the parent.
 */
#include "sdk/plugin/entry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace zt::sdk::plugin {
namespace {

using zt::testing::TempDir;

class RecordingPlugin final : public Plugin {
 public:
  // Differs on purpose from the 1.0.0 that the printed metadata must show, so a missing stamp is
  // noticed.
  PluginMetadata metadata{.Name = "recording", .SDKVersion = {2, 3, 4}};
  // Stays nullopt until Run is called, which tells a run with no arguments from no run.
  std::optional<std::vector<std::string>> ran_with;
  std::string plugin_directory;

  PluginMetadata GetMetadata() override { return metadata; }
  void Run(PluginContext& context, const std::vector<std::string>& args) override {
    ran_with = args;
    plugin_directory = context.PluginDirectory();
  }
};

// Runs `body` in a child process with standard output going to a pipe; returns what it
// printed and its exit code.
std::pair<std::string, int> InChild(const std::function<void()>& body) {
  int pipe_ends[2];
  EXPECT_EQ(::pipe(pipe_ends), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipe_ends[1], 1);
    ::close(pipe_ends[0]);
    body();
    // _exit does not flush stdio buffers, so without this line printed text could be lost.
    std::fflush(stdout);
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string out;
  char buffer[4096];
  // Read ends at 0 once no writer is left, hence the parent closes its own write end first.
  // Draining before waitpid keeps a child with much output from blocking on a full pipe.
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

class PluginEntryTest : public ::testing::Test {
 protected:
  PluginEntryTest() { ::setenv("ZANTREL_HOME", home_.path().c_str(), 1); }
  ~PluginEntryTest() override { ::unsetenv("ZANTREL_HOME"); }
  TempDir home_;
  RecordingPlugin plugin_;
};

TEST_F(PluginEntryTest, SendMetadataPrintsCompactJsonStampedWithOurSDKVersion) {
  plugin_.metadata.Commands.push_back({.Name = "c", .Usage = "c <x>"});
  auto [out, code] = InChild([this] { plugin::Run(plugin_, {"SendMetadata"}); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, R"({"Name":"recording","Version":{"Major":0,"Minor":0,"Build":0},)"
                 R"("MinCliVersion":{"Major":0,"Minor":0,"Build":0},"Namespaces":null,)"
                 R"("Commands":[{"Namespace":"","Name":"c","Alias":"","Description":"",)"
                 R"("Usage":"c \u003cx\u003e","Flags":null}],)"
                 R"("SDKVersion":{"Major":1,"Minor":0,"Build":0}})");
  auto decoded = UnmarshalMetadata(out);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Commands[0].Usage, "c <x>");
}

TEST_F(PluginEntryTest, EverythingElseIsACommandRun) {
  // Near misses of the metadata request: an extra argument, another letter case, no argument at
  // all.
  const std::vector<std::vector<std::string>> cases = {
      {"SendMetadata", "more"}, {"sendmetadata"}, {}, {"list", "--flag"}};
  for (const auto& args : cases) {
    RecordingPlugin plugin;
    plugin::Run(plugin, args);
    ASSERT_TRUE(plugin.ran_with.has_value());
    EXPECT_EQ(*plugin.ran_with, args);
    EXPECT_EQ(plugin.plugin_directory, home_.path() + "/.zantrel/plugins/recording");
  }
}

// A directory where the configuration file should be: it can be neither read nor
// replaced, whoever runs the test.
void MakeConfigurationUnusable(const TempDir& home) {
  home.Write(".zantrel/config.json/blocker", "");
}

TEST_F(PluginEntryTest, MetadataRequestNeedsNoReadableConfiguration) {
  MakeConfigurationUnusable(home_);
  auto [out, code] = InChild([this] { plugin::Run(plugin_, {"SendMetadata"}); });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(out.starts_with(R"({"Name":"recording")")) << out;
}

TEST_F(PluginEntryTest, UnusableConfigurationEndsACommandWithTheFatalLine) {
  MakeConfigurationUnusable(home_);
  auto [out, code] = InChild([this] { plugin::Run(plugin_, {"list"}); });
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(out.starts_with("fatal error: configuration error: ")) << out;
  EXPECT_FALSE(out.ends_with("\n"));
}

}  // namespace
}  // namespace zt::sdk::plugin
