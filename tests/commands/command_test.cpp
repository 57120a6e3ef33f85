/*
 * Checks the order in which the command frame applies its gates, using a command that only records
 * which of its methods were called. RunInFrame wraps a definition in a small command-line app,
 * whose action makes the command object and hands it to RunCommand. The recorded steps and the
 * returned status together show where the frame stopped. The steps travel through a global
 * pointer, which has to be set before each run.
 */
#include "commands/command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "api/support/api_fixture.h"
#include "cmdline/app.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"

namespace zt::commands {
namespace {

// Records the steps the frame reached; the first check fails when asked to.
class StepRecorder final : public Command {
 public:
  explicit StepRecorder(std::vector<std::string>& steps) : steps_(steps) {}
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    steps_.push_back("check");
    if (context.Bool("refuse")) return Fail("refused first");
    return {};
  }
  // Reads the first argument without checking it, relying on the definition's Exactly(1) having
  // been applied before.
  Status Run(cmdline::Context& context) override {
    steps_.push_back("run " + context.Arg(0));
    return {};
  }

 private:
  // Borrowed from the test, so the vector must outlive the command object.
  std::vector<std::string>& steps_;
};

// The factory's parameters leave no room for the test's vector, so it comes through this pointer.
// MakeRecorder dereferences it unchecked.
std::vector<std::string>* g_steps = nullptr;
std::unique_ptr<Command> MakeRecorder(SharedServices&, const CommandDefinition&) {
  return std::make_unique<StepRecorder>(*g_steps);
}

constexpr runtime::command_registry::FlagDefinition kRefuse[] = {{.Name = "refuse"}};
constexpr CommandDefinition kRecorder{.Metadata = {.Name = "record", .Flags = kRefuse},
                                      .Arguments = Exactly(1),
                                      .Requirements = {.HasAPIEndpoint = true},
                                      .Make = &MakeRecorder};
// Goes through the same cases as the definition it is made from, with the same results expected.
constexpr CommandDefinition kOldRecorder = OldName("network", "record", kRecorder);

// Parses the words as the definition's command and runs a new object of it in the frame.
Status RunInFrame(const CommandDefinition& definition, const std::vector<std::string>& words,
                  core_config::ReadWriter& config) {
  sdk::terminal::StringInput input("");
  std::ostringstream out;
  auto ui = sdk::terminal::NewUI(input, out);
  SharedServices services(*ui, config);
  cmdline::App app;
  app.name = "zt";
  cmdline::Command command;
  command.name = std::string(definition.Metadata.Name);
  command.flags = GetMetadata(definition).Flags;
  // Captures the locals by reference, which holds because app.Run returns before they are
  // destroyed. The command object is made anew on each call and lives until RunCommand has
  // returned.
  command.action = [&](cmdline::Context& context) {
    auto made = definition.Make(services, definition);
    return RunCommand(definition, *made, context, config);
  };
  app.commands.push_back(command);
  // Keeps the app's own output off the test's console; the test judges the returned status
  // instead.
  std::ostringstream sink;
  app.writer = &sink;
  app.error_writer = &sink;
  // The program's name comes first, as in argv: the words "a", "--refuse" become zt, the command's
  // name, a, --refuse.
  std::vector<std::string> args{"zt", command.name};
  args.insert(args.end(), words.begin(), words.end());
  return app.Run(args);
}

// The argument rule, then the command's own first check, then the requirements, then Run:
// each stops the frame before the later steps.
TEST(CommandFrameTest, ChecksTheRuleTheFirstCheckAndTheRequirementsInOrder) {
  // The refusing case also has no endpoint, so getting "refused first" and not the endpoint error
  // proves that the check precedes the requirements. Likewise the wrong count records no step, so
  // the argument rule precedes the check.
  struct Case {
    const char* name;
    std::vector<std::string> words;
    bool endpoint;
    std::string error;  // empty: success
    std::vector<std::string> steps;
  } cases[] = {
      {"wrong count", {}, true, "Incorrect Usage", {}},
      {"first check refuses", {"a", "--refuse"}, false, "refused first", {"check"}},
      {"requirement unmet", {"a"}, false, "No API endpoint set.", {"check"}},
      {"all met", {"a"}, true, "", {"check", "run a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const CommandDefinition* definition : {&kRecorder, &kOldRecorder}) {
      api::testing::TestConfig config;
      if (c.endpoint) {
        config->SetAPIEndpoint("https://api.zt.localhost");
        config->SetAPIVersion("2.92.0");
      }
      std::vector<std::string> steps;
      // The vector is new for each definition, so the pointer is set again; the old one dangles
      // once its iteration ends.
      g_steps = &steps;
      Status status = RunInFrame(*definition, c.words, *config);
      if (c.error.empty()) {
        EXPECT_TRUE(status.has_value()) << status.error().message();
      } else {
        ASSERT_FALSE(status.has_value());
        // This text is a marker for the kind of error and is not compared with the message; the
        // other texts must match the message's beginning.
        if (c.error == "Incorrect Usage") {
          EXPECT_TRUE(runtime::error_kinds::IsInvalidUsage(status.error()));
        } else {
          EXPECT_TRUE(status.error().message().starts_with(c.error)) << status.error().message();
        }
      }
      EXPECT_EQ(steps, c.steps);
    }
  }
}

}  // namespace
}  // namespace zt::commands
