/*
 * Runs command lines through Cmdline and coreRunner with made-up commands, and checks the output,
 * the exit code and the analytics record that result. FakeFactory stands where the command table
 * would be: tests add functions to it, RunLine loads their metadata into a new registry, and the
 * runner calls back into the factory's Run. The later tests call apiConfigValid and
 * checkAndRefreshAPIConfig directly. Commands and a changed check_ have to be in place before
 * RunLine, because it builds the registry and the runner itself.
 */
#include "cli/core_runner.h"

#include <gtest/gtest.h>

#include "cli/command_metadata_loader.h"
#include "cli/runner_fixture.h"
#include "cmdline/app.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/plugin/fatal.h"
#include "support/fake_platform.h"
#include "support/refusing_port.h"

namespace zt::cli {
namespace {

using runtime::command_registry::CommandMetadata;
using testing::NewTestConfig;
using testing::RecordingCollector;
using testing::TestConsole;
using zt::testing::TempDir;

// The first flag has two names, and the analytics test relies on "f" standing before "force".
constexpr runtime::command_registry::FlagDefinition kFlags[] = {
    {.Name = "f, force", .Usage = "Force"},
    {.Name = "name", .Kind = cmdline::FlagKind::kString, .Usage = "Name"},
    {.Name = "q", .Usage = "Quiet"},
};

// A command of "iam" whose run is a function of the test; the factory runs it in place of
// making an object.
struct FakeCommand {
  // The name parameter has been moved from by the time usage is built, so the text is made from
  // this->name. That works because name is declared before usage.
  FakeCommand(std::string name, std::function<Status(cmdline::Context&)> run)
      : name(std::move(name)),
        usage("${COMMAND_NAME} iam " + this->name + " [--force]"),
        run(std::move(run)) {
    // Here too a plain name would mean the emptied parameter, hence this->name.
    definition.Metadata = {.Namespace = "iam", .Name = this->name, .Usage = usage, .Flags = kFlags};
  }
  std::string name;
  std::string usage;
  std::function<Status(cmdline::Context&)> run;
  commands::CommandDefinition definition;
  int runs = 0;
};

class FakeFactory final : public CommandFactory {
 public:
  FakeCommand& Add(std::string name, std::function<Status(cmdline::Context&)> run) {
    // Each command is held by its own pointer, so the definition addresses stored in definitions_
    // stay valid when commands_ grows, and so does the reference returned to the test.
    commands_.push_back(std::make_unique<FakeCommand>(std::move(name), std::move(run)));
    definitions_.push_back(&commands_.back()->definition);
    return *commands_.back();
  }
  const commands::CommandDefinition* Definition(std::string_view full_name) override {
    for (auto& command : commands_) {
      // Names are compared in full: the command "ok" is found as "iam ok" and not as "ok".
      if ("iam " + command->name == full_name) return &command->definition;
    }
    return nullptr;
  }
  Status Run(const commands::CommandDefinition& definition, cmdline::Context& context) override {
    for (auto& command : commands_) {
      // A definition is recognized by its address, so a copy of one would end in the failure
      // below.
      if (&command->definition != &definition) continue;
      // Counted before the call, so a run that throws is counted too.
      ++command->runs;
      return command->run(context);
    }
    return Fail("no such command");
  }
  const std::vector<const commands::CommandDefinition*>& Definitions() override {
    return definitions_;
  }
  const std::vector<runtime::command_registry::Namespace>& Namespaces() override {
    return namespaces_;
  }

 private:
  std::vector<runtime::command_registry::Namespace> namespaces_{
      {.Path = "iam", .Description = "IAM"}};
  std::vector<std::unique_ptr<FakeCommand>> commands_;
  std::vector<const commands::CommandDefinition*> definitions_;
};

// Fails on purpose: a line sent to a plug-in by mistake shows up as a failed outcome.
class NoPluginRunner final : public PluginRunner {
 public:
  Status Run(const CommandMetadata&, const std::vector<std::string>&) override {
    return Fail("no plug-ins here");
  }
};

struct Outcome {
  int exit_code = 0;
  std::string out;
  std::string err;
};

class CoreRunnerTest : public ::testing::Test {
 protected:
  // Runs one line given without the program name, which is added here. Everything but the
  // fixture's members is made anew for each call, so several lines can be run in one test.
  Outcome RunLine(std::vector<std::string> words) {
    auto registry = runtime::command_registry::NewCommandRegistry();
    LoadCoreCommandsMetadata(*registry, factory_);
    coreRunner runner(*console_.ui, *config_, factory_, check_, collector_.Settings());
    NoPluginRunner plugin_runner;
    std::ostringstream err;
    // Standard error gets a stream of its own, while failure messages go to the console's output,
    // so a test can tell which way a message took.
    DispatchUI ui{&console_.out, &err, [this](const std::string& m) { console_.ui->Failed(m); }};
    Cmdline cmdline(ui, *registry, runner, plugin_runner, "zt");
    words.insert(words.begin(), "zt");
    Status status = cmdline.Run(words);
    Outcome outcome;
    outcome.out = console_.out.str();
    // Emptied so that the next line run in the same test does not show this line's output again.
    console_.out.str("");
    // ExitCode is asked about failures alone; a success is 0 here.
    outcome.exit_code = status ? 0 : cmdline::ExitCode(status);
    outcome.err = err.str();
    return outcome;
  }

  TempDir dir_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_ = NewTestConfig(dir_);
  TestConsole console_;
  RecordingCollector collector_;
  FakeFactory factory_;
  APIConfigCheck check_ = [](auto&) { return Status{}; };
};

TEST_F(CoreRunnerTest, TurnsTheCommandsResultIntoOutputAndExitCode) {
  struct Case {
    std::string name;
    Status result;
    int exit_code;
    std::string out;
  };
  // An exit error with an empty message stays silent but keeps its code. One with code 0 still
  // prints FAILED although the process reports success, and a plain failure becomes 1. The "%s" in
  // the last case must come out unchanged, which shows that messages are not used as format
  // strings.
  const Case cases[] = {
      {"ok", {}, 0, ""},
      {"quiet-exit", Fail(cmdline::NewExitError("", 3)), 3, ""},
      {"loud-exit", Fail(cmdline::NewExitError("boom", 4)), 4, "FAILED\nboom\n\n"},
      {"zero-exit", Fail(cmdline::NewExitError("said", 0)), 0, "FAILED\nsaid\n\n"},
      {"broken", Fail("went %s wrong"), 1, "FAILED\nwent %s wrong\n\n"},
  };
  // The functions refer to elements of cases, which lives until the end of the test and so
  // outlasts the runs below.
  for (const auto& c : cases) factory_.Add(c.name, [&c](cmdline::Context&) { return c.result; });
  for (const auto& c : cases) {
    Outcome outcome = RunLine({"iam", c.name});
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.name;
    EXPECT_EQ(outcome.out, c.out) << c.name;
    EXPECT_EQ(outcome.err, "") << c.name;
  }
}

TEST_F(CoreRunnerTest, InvalidUsagePrintsIncorrectUsageAndTheCommandsHelp) {
  factory_.Add("usage",
               [](cmdline::Context&) { return Fail(runtime::error_kinds::ErrInvalidUsage()); });
  Outcome outcome = RunLine({"iam", "usage"});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_TRUE(outcome.out.starts_with("FAILED\nIncorrect Usage.\n\nNAME:\n")) << outcome.out;
  // The usage was declared as "${COMMAND_NAME} iam usage [--force]", so finding "zt" there shows
  // that the placeholder was filled in.
  EXPECT_NE(outcome.out.find("zt iam usage [--force]"), std::string::npos) << outcome.out;
}

TEST_F(CoreRunnerTest, RecordsTheFirstNamesOfTheFlagsGivenAndTheExitCode) {
  factory_.Add("tagged", [](cmdline::Context&) { return Fail(cmdline::NewExitError("", 5)); });
  // The line says --force, but the record must say "f", the first name declared for that flag. The
  // value given to --name must not reach the record at all.
  Outcome outcome = RunLine({"iam", "tagged", "--force", "--name", "secret-value"});
  EXPECT_EQ(outcome.exit_code, 5);
  auto record = collector_.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_NE(record->find(R"("command":"iam tagged","with_options":["f","name"])"),
            std::string::npos)
      << *record;
  EXPECT_NE(record->find(R"("provider":"core")"), std::string::npos) << *record;
  EXPECT_NE(record->find(R"("exit_code":5)"), std::string::npos) << *record;
  EXPECT_EQ(record->find("secret-value"), std::string::npos);
}

TEST_F(CoreRunnerTest, FatalErrorIsRecordedAsExitCodeOneAndGoesOn) {
  factory_.Add("fatal",
               [](cmdline::Context&) -> Status { sdk::plugin::RaiseFatal("internal misuse"); });
  // RunLine is left by the exception and returns no Outcome, so the record is the place where the
  // exit code can be seen.
  EXPECT_THROW(RunLine({"iam", "fatal"}), sdk::plugin::FatalError);
  auto record = collector_.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_NE(record->find(R"("exit_code":1)"), std::string::npos) << *record;
}

TEST_F(CoreRunnerTest, FailedRefreshStopsBeforeTheCommandOnStandardError) {
  FakeCommand& command = factory_.Add("ok", [](cmdline::Context&) { return Status{}; });
  // Replaced before RunLine, which hands check_ to the runner it creates.
  check_ = [](auto&) { return Status(Fail("Could not refresh API configuration: offline")); };
  Outcome outcome = RunLine({"iam", "ok"});
  EXPECT_EQ(outcome.exit_code, 1);
  // This message goes to standard error without the FAILED heading, unlike the failure of a
  // command that has run.
  EXPECT_EQ(outcome.err, "Could not refresh API configuration: offline\n");
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(command.runs, 0);
}

TEST(APIConfigValidTest, NeedsConsoleEndpointWholeRegionAndIdentityEndpointForAToken) {
  struct Case {
    std::string console;
    sdk::configuration::core_config::Region region;
    std::string iam_token, iam_endpoint;
    bool valid;
  };
  // An entirely empty region is accepted, but one that is partly filled is not: an ID without a
  // name fails, and so does a region with neither. A token makes the identity endpoint necessary;
  // without a token it may be empty.
  const Case cases[] = {
      {"", {}, "", "", false},
      {"https://console", {}, "", "", true},
      {"https://console", {"us-south", "US South", "public"}, "", "", true},
      {"https://console", {"us-south", "", "public"}, "", "", false},
      {"https://console", {"", "", "public"}, "", "", false},
      {"https://console", {}, "bearer t", "", false},
      {"https://console", {}, "bearer t", "https://iam", true},
  };
  for (const auto& c : cases) {
    // A new directory and configuration for each case keep values of the previous case from
    // leaking in.
    TempDir dir;
    auto config = NewTestConfig(dir);
    config->SetConsoleEndpoint(c.console);
    config->SetRegion(c.region);
    config->SetIAMToken(c.iam_token);
    config->SetIAMEndpoint(c.iam_endpoint);
    EXPECT_EQ(apiConfigValid(*config), c.valid)
        << c.console << "|" << c.region.ID << "|" << c.region.Name << "|" << c.iam_token;
  }
}

TEST(CheckAndRefreshAPIConfigTest, NothingToDoWithoutEndpointOrWithCompleteInformation) {
  TempDir dir;
  auto config = NewTestConfig(dir);
  TestConsole console;
  zt::testing::FakePlatform platform;
  // No endpoint: nothing is asked, whatever is missing.
  config->SetIAMToken("bearer");
  EXPECT_TRUE(checkAndRefreshAPIConfig(*console.ui, *config));
  // The token has to go before the second check, because a token without an identity endpoint
  // would count as incomplete and call for a refresh.
  config->SetIAMToken("");
  config->SetAPIEndpoint(platform.http_url());
  config->SetAPIVersion("2.75.0");
  config->SetConsoleEndpoint(platform.http_url());
  EXPECT_TRUE(checkAndRefreshAPIConfig(*console.ui, *config));
  // The text after the assertion is evaluated only when it fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(platform.Requests().empty()) << platform.Requests().front().path;
}

TEST(CheckAndRefreshAPIConfigTest, UnreachablePlatformFailsWithTheRefreshMessage) {
  TempDir dir;
  auto config = NewTestConfig(dir);
  TestConsole console;
  zt::testing::RefusingPort closed;
  // With an API endpoint but no console endpoint the information is incomplete, so the check has
  // to contact the platform and meets the refused connection.
  config->SetAPIEndpoint(closed.url());
  config->SetAPIVersion("2.75.0");
  auto checked = checkAndRefreshAPIConfig(*console.ui, *config);
  ASSERT_FALSE(checked);
  EXPECT_TRUE(checked.error().message().starts_with("Could not refresh API configuration: "))
      << checked.error().message();
  // A failed refresh must leave no half-written configuration behind.
  EXPECT_EQ(config->ConsoleEndpoint(), "");
}

}  // namespace
}  // namespace zt::cli
