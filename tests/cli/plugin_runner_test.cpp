/*
 * Checks how pluginRunner turns a plug-in command into a process launch, and how the result of
 * that launch becomes a status, console output and an analytics record. No process is started:
 * RunCommand passes a launch function that stores each PluginLaunch in launches_ and returns
 * launch_result_. Tests set launch_result_ or check_ first, call RunCommand, and then look at the
 * stored launches and the console. Installed plug-ins come from MemoryStore and the built-in one
 * is registered in the repository. The last test calls analyticsCommand directly.
 */
#include "cli/plugin_runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "cli/runner_fixture.h"
#include "cmdline/app.h"
#include "sdk/configuration/paths.h"

namespace zt::cli {
namespace {

using runtime::command_registry::CommandMetadata;
using sdk::plugin::PluginMetadata;
using testing::NewTestConfig;
using testing::RecordingCollector;
using testing::TestConsole;
using zt::testing::TempDir;

class MetadataPlugin final : public sdk::plugin::Plugin {
 public:
  explicit MetadataPlugin(PluginMetadata metadata) : metadata_(std::move(metadata)) {}
  PluginMetadata GetMetadata() override { return metadata_; }
  void Run(sdk::plugin::PluginContext&, const std::vector<std::string>&) override {}

 private:
  PluginMetadata metadata_;
};

// An in-memory set of installed plug-ins keyed by exact name; the lookup that ignores letter case
// finds nothing, whatever is stored.
class MemoryStore final : public plugins::installed::PluginsConfig {
 public:
  std::map<std::string, PluginMetadata> plugins;
  std::optional<PluginMetadata> GetPluginCaseInsensitive(std::string_view) override { return {}; }
  std::map<std::string, PluginMetadata> Plugins() override { return plugins; }
  void RemovePlugin(std::string_view name) override { plugins.erase(std::string(name)); }
  void SetPlugin(const PluginMetadata& metadata) override { plugins[metadata.Name] = metadata; }
};

// Returns nothing if the variable is missing, which differs from the empty text of an entry such
// as "CF_HOME=". When a name occurs twice the later entry wins: "A=1" followed by "A=2" gives "2".
std::optional<std::string> Variable(const platform::Environment& env, const std::string& name) {
  std::optional<std::string> value;
  for (const auto& entry : env) {
    // With the "=" included, ZANTREL_CLI does not match an entry for a longer name that merely
    // begins the same way.
    if (entry.starts_with(name + "=")) value = entry.substr(name.size() + 1);
  }
  return value;
}

CommandMetadata PluginCommand(std::string ns, std::string name, std::string plugin, bool external) {
  CommandMetadata command;
  command.Namespace = std::move(ns);
  command.Name = std::move(name);
  // The second value tells an external plug-in, which has its own executable, from one built into
  // this program.
  command.Plugin = {std::move(plugin), external};
  command.Flags = {cmdline::BoolFlag("force", "Force"), cmdline::StringFlag("sortby", "Sort")};
  return command;
}

class PluginRunnerTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so ZANTREL_HOME takes effect for the runs
  // that follow and not for their construction.
  PluginRunnerTest() {
    ::setenv("ZANTREL_HOME", home_.path().c_str(), 1);
    // Its minimum version is as high as that of "future" below, so the two differ just in being
    // built in or installed.
    EXPECT_TRUE(repository_->RegisterBuiltinPlugin(std::make_shared<MetadataPlugin>(
        PluginMetadata{.Name = "skarneth", .Version = {0, 1, 10}, .MinCliVersion = {9, 0, 0}})));
    store_.plugins["ext"] = {.Name = "ext", .Version = {1, 2, 3}, .MinCliVersion = {0, 5, 0}};
    store_.plugins["future"] = {.Name = "future", .MinCliVersion = {9, 0, 0}};
  }
  // The environment belongs to the whole process, so the variable would otherwise reach later
  // tests and point to this test's directory.
  ~PluginRunnerTest() override { ::unsetenv("ZANTREL_HOME"); }

  // Builds a new runner for each call, so changes to check_ and launch_result_ made between calls
  // take effect.
  Status RunCommand(const CommandMetadata& command, const std::vector<std::string>& args) {
    PluginRunnerSettings settings;
    settings.program = "/opt/zt/zt";
    settings.cli_name = "zt";
    settings.check = check_;
    settings.analytics = collector_.Settings();
    settings.launch = [this](const PluginLaunch& launch) -> Result<int> {
      launches_.push_back(launch);
      return launch_result_;
    };
    pluginRunner runner(*console_.ui, *config_, *repository_, std::move(settings));
    return runner.Run(command, args);
  }

  static int ExitCodeOf(const Status& status) { return status ? 0 : cmdline::ExitCode(status); }

  TempDir home_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_ = NewTestConfig(home_);
  TestConsole console_;
  RecordingCollector collector_;
  MemoryStore store_;
  std::unique_ptr<plugins::repository::PluginRepository> repository_ =
      plugins::repository::NewPluginRepository(store_);
  APIConfigCheck check_ = [](auto&) { return Status{}; };
  // Either the exit code of the child or, as a failure, the reason why it could not be started.
  Result<int> launch_result_ = 0;
  std::vector<PluginLaunch> launches_;
};

TEST_F(PluginRunnerTest, BuiltinCommandRunsThisProgramWithRunBuiltin) {
  ::setenv("CF_HOME", "/somewhere/else", 1);
  // CF_HOME is set around this call to show that a built-in command passes the value on unchanged.
  Status status = RunCommand(PluginCommand("sk vs", "list", "skarneth", false), {"--sortby", "id"});
  ::unsetenv("CF_HOME");
  EXPECT_TRUE(status);
  ASSERT_EQ(launches_.size(), 1u);
  EXPECT_EQ(launches_[0].program, "/opt/zt/zt");
  // The plug-in and command names come first, then the user's words. The namespace "sk vs" is not
  // among the arguments; the child learns it from ZANTREL_PLUGIN_NAMESPACE.
  EXPECT_EQ(launches_[0].args,
            (std::vector<std::string>{"run-builtin", "skarneth", "list", "--sortby", "id"}));
  EXPECT_EQ(Variable(launches_[0].environment, "ZANTREL_PLUGIN_NAMESPACE"), "sk vs");
  EXPECT_EQ(Variable(launches_[0].environment, "ZANTREL_CLI"), "zt");
  EXPECT_EQ(Variable(launches_[0].environment, "CF_HOME"), "/somewhere/else");
  EXPECT_EQ(console_.out.str(), "");
}

TEST_F(PluginRunnerTest, ExternalCommandRunsItsExecutableWithCFHome) {
  EXPECT_TRUE(RunCommand(PluginCommand("ext", "go", "ext", true), {"a", "b"}));
  ASSERT_EQ(launches_.size(), 1u);
  EXPECT_EQ(launches_[0].program, sdk::configuration::PluginBinaryLocation("ext"));
  // An external executable is the plug-in itself, so its arguments start with the command name,
  // without "run-builtin" or the plug-in's name.
  EXPECT_EQ(launches_[0].args, (std::vector<std::string>{"go", "a", "b"}));
  // Here CF_HOME is set to the CLI's own directory, unlike for a built-in command.
  EXPECT_EQ(Variable(launches_[0].environment, "CF_HOME"), sdk::configuration::CFHome());
  EXPECT_EQ(Variable(launches_[0].environment, "ZANTREL_PLUGIN_NAMESPACE"), "ext");
}

TEST_F(PluginRunnerTest, CatchAllCommandPassesTheWordsAlone) {
  EXPECT_TRUE(RunCommand(PluginCommand("ext", "*", "ext", true), {"anything", "-x"}));
  ASSERT_EQ(launches_.size(), 1u);
  // The "*" is a pattern and not a name, so it must not appear among the arguments; the first word
  // typed takes its place.
  EXPECT_EQ(launches_[0].args, (std::vector<std::string>{"anything", "-x"}));
}

TEST_F(PluginRunnerTest, ChildExitCodeBecomesTheResultWithoutOutput) {
  // A child that ran is expected to have explained its own failure, so even 1 and 5 add nothing to
  // the console.
  for (int code : {0, 1, 5}) {
    launch_result_ = code;
    EXPECT_EQ(ExitCodeOf(RunCommand(PluginCommand("ext", "go", "ext", true), {})), code);
  }
  EXPECT_EQ(console_.out.str(), "");
  // The provider and version checked below are the same for the three runs, so it does not matter
  // which run's record arrives.
  auto record = collector_.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_NE(record->find(R"("provider":"ext","provider_version":"1.2.3")"), std::string::npos)
      << *record;
}

TEST_F(PluginRunnerTest, ChildThatCannotStartIsReportedOnce) {
  // A failed Result means that no child ran, so there is no exit code to pass on and the runner
  // has to print the reason itself.
  launch_result_ = Fail("fork/exec /x/ext: no such file or directory");
  Status status = RunCommand(PluginCommand("ext", "go", "ext", true), {});
  EXPECT_EQ(ExitCodeOf(status), 1);
  EXPECT_EQ(console_.out.str(),
            "FAILED\nCould not run plug-in 'ext':fork/exec /x/ext: no such file or directory\n\n");
  auto record = collector_.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_NE(record->find(R"("exit_code":1)"), std::string::npos) << *record;
}

TEST_F(PluginRunnerTest, EarlyFailuresStartNothing) {
  struct Case {
    CommandMetadata command;
    std::string message;
  };
  // The first plug-in is not in the store. The second is, but asks for version 9.0.0, which is
  // newer than the running CLI.
  const Case cases[] = {
      {PluginCommand("gone", "go", "gone", true),
       "Could not run plug-in command, plug-in 'gone' was not found"},
      {PluginCommand("future", "go", "future", true),
       "Zantrel CLI 9.0.0 or later is required to run plug-in 'future'. Run 'zt update' to "
       "update your CLI and try again."},
  };
  for (const auto& c : cases) {
    Status status = RunCommand(c.command, {});
    ASSERT_FALSE(status);
    // These failures travel in the returned status and leave the console empty, so the caller has
    // to report them. A child that cannot start is the opposite case, printed by the runner.
    EXPECT_EQ(status.error().message(), c.message);
  }
  // Uses "ext", which would otherwise launch, so that the failed check is the one thing that stops
  // it.
  check_ = [](auto&) { return Status(Fail("Could not refresh API configuration: offline")); };
  EXPECT_FALSE(RunCommand(PluginCommand("ext", "go", "ext", true), {}));
  EXPECT_TRUE(launches_.empty());
  EXPECT_EQ(console_.out.str(), "");
}

TEST_F(PluginRunnerTest, BuiltinPluginsAreNotHeldToTheirMinimumVersion) {
  // skarneth also asks for 9.0.0, yet it launches, whereas "future" with the same minimum is
  // refused.
  EXPECT_TRUE(RunCommand(PluginCommand("sk", "init", "skarneth", false), {}));
  EXPECT_EQ(launches_.size(), 1u);
}

TEST(AnalyticsCommandTest, RecordsDeclaredFlagNamesBeforeTheDoubleDash) {
  PluginMetadata metadata{.Name = "p", .Version = {2, 0, 1}};
  CommandMetadata command = PluginCommand("sk vs", "list", "p", false);
  // Declared as "f,fast" without a blank, and neither -f nor --fast is expected in the record.
  command.Flags.push_back(cmdline::BoolFlag("f,fast", "Fast"));
  // The words in turn: -f is not recorded, --force=true loses its value and gives "force",
  // ---sortby gives "sortby" despite three dashes, id is a plain value, and --fast is not
  // recorded. The "--" ends the search, so the second --force adds nothing.
  auto recorded =
      analyticsCommand(metadata, command,
                       {"-f", "--force=true", "---sortby", "id", "--fast", "--", "-x", "--force"});
  EXPECT_EQ(recorded.Name, "sk vs list");
  EXPECT_EQ(recorded.WithOptions, (std::vector<std::string>{"force", "sortby"}));
  EXPECT_EQ(recorded.Plugin, "p");
  EXPECT_EQ(recorded.PluginVersion, "2.0.1");

  // For a catch-all command the first word typed becomes the recorded name, and the empty
  // namespace adds no leading blank.
  CommandMetadata catch_all = PluginCommand("", "*", "p", true);
  EXPECT_EQ(analyticsCommand(metadata, catch_all, {"deploy", "--force"}).Name, "deploy");
  EXPECT_EQ(analyticsCommand(metadata, catch_all, {"deploy", "--force"}).WithOptions,
            std::vector<std::string>{"force"});
  // With no words there is no first one to take, and the name stays empty instead of becoming "*".
  EXPECT_EQ(analyticsCommand(metadata, catch_all, {}).Name, "");
}

}  // namespace
}  // namespace zt::cli
