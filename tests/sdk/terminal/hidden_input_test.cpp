// Hidden input on a real terminal: the test runs itself again on a pseudo-terminal, where
// the child asks for a password, and checks echo and exit codes from the terminal's side.
#include "platform/hidden_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/terminal/ui.h"
#include "support/pty.h"

namespace zt::sdk::terminal {
namespace {

constexpr char kChildVariable[] = "ZT_TEST_HIDDEN_INPUT_CHILD";
// Names the step at which the child holds its reading: "echo-off" or "echo-coming-back".
constexpr char kHoldVariable[] = "ZT_TEST_HIDDEN_INPUT_HOLD";

const char* StepName(platform::HiddenInputStep step) {
  switch (step) {
    case platform::HiddenInputStep::kEchoOff:
      return "echo-off";
    case platform::HiddenInputStep::kEchoComingBack:
      return "echo-coming-back";
  }
  return "";
}

// Says that the reading is held and waits there for the parent's signal (a minute at most,
// a guard against a hung test).
void HoldAtTheNamedStep(platform::HiddenInputStep step) {
  const char* wanted = std::getenv(kHoldVariable);
  if (wanted == nullptr || std::strcmp(wanted, StepName(step)) != 0) return;
  std::cout << "HELD:" << StepName(step) << "\n" << std::flush;
  std::this_thread::sleep_for(std::chrono::minutes(1));
}

// The child side: asks once and reports the answer and the echo state after it.
TEST(HiddenInputChild, AskForPassword) {
  if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "runs only under the pty test";
  platform::SetHiddenInputStepHook(HoldAtTheNamedStep);
  auto ui = NewStdUI();
  auto answer = ui->AskForPassword("Password");
  if (!answer) {
    std::cout << "ERROR:" << answer.error().message() << "\n" << std::flush;
    std::exit(3);
  }
  std::cout << "GOT:[" << *answer << "]\n" << std::flush;
  std::exit(0);
}

std::optional<testing::PtyProcess> StartChild(std::map<std::string, std::string> env = {}) {
  env.insert({kChildVariable, "1"});
  return testing::PtyProcess::Start(
      {testing::SelfExecutablePath(), "--gtest_filter=HiddenInputChild.AskForPassword"}, env);
}

TEST(HiddenInputTest, TypedSecretIsNotEchoedAndEchoComesBack) {
  auto child = StartChild();
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->ReadUntil("Password")) << child->output();
  ASSERT_TRUE(child->WaitForEcho(false)) << child->output();
  std::size_t before = child->output().size();
  ASSERT_TRUE(child->Write("s3cr%t\n"));
  ASSERT_TRUE(child->ReadUntil("GOT:[s3cr%t]")) << child->output();
  std::string after_typing = child->output().substr(before);
  EXPECT_EQ(after_typing.find("s3cr%t"), after_typing.find("GOT:[s3cr%t]") + 5) << after_typing;
  EXPECT_TRUE(child->EchoOn());
  EXPECT_EQ(child->Wait(), 0);
}

TEST(HiddenInputTest, CtrlCRestoresEchoAndExitsWithTwo) {
  auto child = StartChild();
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->ReadUntil("Password")) << child->output();
  ASSERT_TRUE(child->WaitForEcho(false)) << child->output();
  ASSERT_TRUE(child->Write("half"));
  ASSERT_TRUE(child->Write("\x03"));
  EXPECT_EQ(child->Wait(), 2);
  EXPECT_TRUE(child->EchoOn());
}

// The reading is held right after the echo went off, or right before the mode comes back
// once the answer is in: any signal that would end the process there still finds the
// handler, which puts the echo back and ends the process with 2, the quit key's and the
// hang-up's as the interrupt's.
struct HeldCase {
  const char* step;
  bool answer_first;
  const char* signal;  // how it is named in the test's name
  const char* typed;   // the key typed at the terminal, or null to send `number` to the process
  int number;
};

void PrintTo(const HeldCase& held, std::ostream* out) {
  *out << held.signal << " at " << held.step;
}

std::vector<HeldCase> HeldCases() {
  struct Way {
    const char* name;
    const char* typed;
    int number;
  };
  const std::vector<Way> ways = {
      {"Ctrl-C", "\x03", SIGINT},        {"Ctrl-Backslash", "\x1c", SIGQUIT},
      {"SIGTERM", nullptr, SIGTERM},     {"SIGQUIT", nullptr, SIGQUIT},
      {"SIGHUP", nullptr, SIGHUP},       {"SIGINT", nullptr, SIGINT},
      {"SIGPIPE", nullptr, SIGPIPE},     {"SIGALRM", nullptr, SIGALRM},
      {"SIGUSR1", nullptr, SIGUSR1},     {"SIGUSR2", nullptr, SIGUSR2},
      {"SIGXCPU", nullptr, SIGXCPU},     {"SIGXFSZ", nullptr, SIGXFSZ},
      {"SIGVTALRM", nullptr, SIGVTALRM}, {"SIGPROF", nullptr, SIGPROF},
#ifdef SIGPOLL
      {"SIGPOLL", nullptr, SIGPOLL},
#endif
#ifdef SIGPWR
      {"SIGPWR", nullptr, SIGPWR},
#endif
#ifdef SIGSTKFLT
      {"SIGSTKFLT", nullptr, SIGSTKFLT},
#endif
#ifdef SIGRTMIN
      {"SIGRTMIN", nullptr, SIGRTMIN},   {"SIGRTMAX", nullptr, SIGRTMAX},
#endif
  };
  std::vector<HeldCase> cases;
  for (auto [step, answer_first] : {std::pair{"echo-off", false}, {"echo-coming-back", true}}) {
    for (const Way& way : ways) {
      cases.push_back({step, answer_first, way.name, way.typed, way.number});
    }
  }
  return cases;
}

class HiddenInputHeldTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HiddenInputHeldTest, SignalAtTheHeldStepRestoresEchoAndExitsWithTwo) {
  const HeldCase& held = GetParam();
  auto child = StartChild({{kHoldVariable, held.step}});
  ASSERT_TRUE(child);
  if (held.answer_first) {
    ASSERT_TRUE(child->ReadUntil("Password")) << child->output();
    ASSERT_TRUE(child->WaitForEcho(false)) << child->output();
    ASSERT_TRUE(child->Write("s3cret\n"));
  }
  ASSERT_TRUE(child->ReadUntil(std::string("HELD:") + held.step)) << child->output();
  ASSERT_FALSE(child->EchoOn());
  if (held.typed != nullptr) {
    ASSERT_TRUE(child->Write(held.typed));
  } else {
    ASSERT_TRUE(child->Signal(held.number));
  }
  EXPECT_EQ(child->Wait(), 2) << child->output();
  EXPECT_TRUE(child->EchoOn());
  EXPECT_EQ(child->output().find("GOT:"), std::string::npos) << child->output();
}

INSTANTIATE_TEST_SUITE_P(Steps, HiddenInputHeldTest, ::testing::ValuesIn(HeldCases()),
                         [](const ::testing::TestParamInfo<HeldCase>& info) {
                           std::string name =
                               std::string(info.param.step) + "_" + info.param.signal;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(HiddenInputModeTest, FailsWhenStandardInputIsNoTerminal) {
  if (::isatty(0)) GTEST_SKIP() << "standard input is a terminal here";
  EXPECT_FALSE(platform::HiddenInputMode::Start());
}

}  // namespace
}  // namespace zt::sdk::terminal
