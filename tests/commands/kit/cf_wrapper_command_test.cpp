/*
 * Runs the wrapper command inside a small command-line app and checks how the wrapped tool was
 * started. The words pass through flag parsing, the usage check and then Run, which reaches a real
 * executor that points at a fake tool. The fake tool leaves a JSON record of each start in a file,
 * while the executor announces the call on a stream held by the fixture. Tests read both, since a
 * failed check or callback must leave both untouched.
 */
#include "commands/kit/cf_wrapper_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cmdline/app.h"
#include "runtime/error_kinds/errors.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/zt_runner.h"

namespace zt::commands::kit {
namespace {

using runtime::command_registry::CommandMetadata;

// Declaring -o as a string flag makes the parser take the next word as its value, so "NAME -o ORG"
// counts as one argument, not three.
constexpr runtime::command_registry::FlagDefinition kOrgFlag[] = {
    {.Name = "o", .Kind = cmdline::FlagKind::kString, .Usage = "org"}};
constexpr CommandDefinition kSpaceCreate{
    .Metadata = {.Namespace = "account", .Name = "space-create", .Flags = kOrgFlag}};

// Parses the words as "account space-create" and runs the wrapper in the command frame.
Status RunAsCommand(CFWrapperCommand& wrapper, const std::vector<std::string>& words) {
  CommandMetadata metadata = GetMetadata(kSpaceCreate);
  cmdline::App app;
  app.name = "zt";
  cmdline::Command command;
  command.name = metadata.Name;
  command.flags = metadata.Flags;
  // The usage check comes first, and its failure returns before Run can start the tool. Capturing
  // the wrapper by reference is sound because the app runs and ends within this function.
  command.action = [&wrapper](cmdline::Context& context) {
    if (Status checked = wrapper.CheckBeforeRequirements(context); !checked) return checked;
    return wrapper.Run(context);
  };
  app.commands.push_back(command);
  // Takes the app's own output, so that it cannot mix with the executor's stream, which the tests
  // compare exactly.
  std::ostringstream sink;
  app.writer = &sink;
  app.error_writer = &sink;
  // The command sits directly in the app, so its namespace is not among the words.
  std::vector<std::string> args{"zt", metadata.Name};
  args.insert(args.end(), words.begin(), words.end());
  return app.Run(args);
}

// The real executor over the fake tool, which records its arguments.
class CFWrapperCommandTest : public ::testing::Test {
 protected:
  CFWrapperCommandTest() {
    executor_ = runtime::cf_executor::NewCFExecutor(
        out_, [] { return testing::ZtRunner::FakePath("fake_recorder"); });
  }

  std::vector<nlohmann::json> Invocations() const {
    std::vector<nlohmann::json> records;
    // No file means that the tool has not been started yet, which counts as an empty list and not
    // as an error.
    if (!std::filesystem::exists(record_file_)) return records;
    for (const auto& line : testing::ReadRecordLines(record_file_)) {
      records.push_back(nlohmann::json::parse(line)["args"]);
    }
    return records;
  }

  // Hands out a reference to the fixture's executor, so a wrapper must not be run after the
  // fixture is gone.
  ExecutorSource Source() {
    return [this]() -> runtime::cf_executor::Interface& { return *executor_; };
  }

  // The order of these members matters: the record path needs the directory, and the variable
  // needs the path. The executor comes last and is therefore destroyed before the stream it writes
  // to.
  testing::TempDir dir_;
  std::string record_file_ = dir_.Path("record.jsonl");
  testing::ScopedEnv record_env_{"FAKE_RECORD_FILE", record_file_};
  std::ostringstream out_;
  std::unique_ptr<runtime::cf_executor::Interface> executor_;
};

TEST_F(CFWrapperCommandTest, HandsTheWordsAfterTheNameToTheToolUnparsed) {
  CFWrapperCommand wrapper("create-space", Source(), NArgEqual(1));
  ASSERT_TRUE(RunAsCommand(wrapper, {"NAME", "-o", "ORG"}));
  // The words appear as typed, with -o still in its place, although the app has parsed it as a
  // flag.
  EXPECT_EQ(out_.str(), "Invoking 'cf create-space NAME -o ORG'...\n\n");
  ASSERT_EQ(Invocations().size(), 1u);
  EXPECT_EQ(Invocations()[0], (nlohmann::json{"create-space", "NAME", "-o", "ORG"}));
}

TEST_F(CFWrapperCommandTest, FailingUsageCheckStartsNothing) {
  bool before_called = false;
  CFWrapperCommand wrapper("create-space", Source(), NArgEqual(1),
                           [&](cmdline::Context&, runtime::cf_executor::InvokeOptions&) -> Status {
                             before_called = true;
                             return {};
                           });
  // None of these has exactly one argument: the first has none, the second has two, and in the
  // third "ORG" is the value of -o, which again leaves none.
  for (const auto& words : {std::vector<std::string>{}, {"A", "B"}, {"-o", "ORG"}}) {
    SCOPED_TRACE(words.size());
    Status status = RunAsCommand(wrapper, words);
    ASSERT_FALSE(status.has_value());
    EXPECT_TRUE(runtime::error_kinds::IsInvalidUsage(status.error()));
  }
  // The callback must not run either: the usage check comes before it.
  EXPECT_FALSE(before_called);
  EXPECT_TRUE(Invocations().empty());
  EXPECT_EQ(out_.str(), "");
}

TEST_F(CFWrapperCommandTest, BeforeMaySilenceTheToolOrStopIt) {
  // A null usage check accepts any number of arguments.
  CFWrapperCommand silent(
      "create-space", Source(), nullptr,
      [](cmdline::Context&, runtime::cf_executor::InvokeOptions& options) -> Status {
        options.Silent = true;
        return {};
      });
  ASSERT_TRUE(RunAsCommand(silent, {"NAME"}));
  EXPECT_EQ(out_.str(), "");
  // Silent removes the "Invoking" line, but the tool still starts.
  EXPECT_EQ(Invocations().size(), 1u);

  CFWrapperCommand refused("create-space", Source(), nullptr,
                           [](cmdline::Context&, runtime::cf_executor::InvokeOptions&) -> Status {
                             return Fail("Not logged in.");
                           });
  Status status = RunAsCommand(refused, {"NAME"});
  ASSERT_FALSE(status.has_value());
  EXPECT_EQ(status.error().message(), "Not logged in.");
  // Still one, left from the silent run above: the refused wrapper added no record.
  EXPECT_EQ(Invocations().size(), 1u);
}

TEST_F(CFWrapperCommandTest, TheToolsExitCodeComesBack) {
  // Makes the fake tool end with 7 until the test is over. The wrapper must return that as an exit
  // error carrying the same code.
  testing::ScopedEnv exit_code("FAKE_EXIT_CODE", "7");
  CFWrapperCommand wrapper("create-space", Source());
  Status status = RunAsCommand(wrapper, {});
  ASSERT_FALSE(status.has_value());
  EXPECT_TRUE(status.error().Is(ErrorKind::kExit));
  EXPECT_EQ(status.error().code(), 7);
}

}  // namespace
}  // namespace zt::commands::kit
