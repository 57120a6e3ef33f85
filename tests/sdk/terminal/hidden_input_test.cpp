// Hidden input on a real terminal: the test runs itself again on a pseudo-terminal, where
// the child asks for a password, and checks echo and exit codes from the terminal's side.
#include "platform/hidden_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "support/pty.h"
#include "support/scarce_resources.h"

namespace zt::sdk::terminal {
namespace {

constexpr char kChildVariable[] = "ZT_TEST_HIDDEN_INPUT_CHILD";
// Names the step at which the child holds its reading: "echo-off" or "echo-coming-back"; or
// "until-echo-off-again": the reading waits, once the echo has gone off, until it has gone
// off again after a stop, or two seconds, so that only the stop's handling may use the
// terminal meanwhile; or
// "until-the-shell-holds-the-terminal": a stop caught waits until the process's group is no
// longer the terminal's foreground one, as where a parent in that group stopped at once and
// its shell took the terminal back.
constexpr char kHoldVariable[] = "ZT_TEST_HIDDEN_INPUT_HOLD";
// Set, the child tells each time the echo goes off: "ECHO-OFF:1" at first, "ECHO-OFF:2" once
// it is off again after a stop.
constexpr char kTellVariable[] = "ZT_TEST_HIDDEN_INPUT_TELL";
// Set, the child is left without what the prompt's watch needs before it asks:
// "descriptors" (none for the watch's pipe) or "stack" (no room for its thread). It then
// tells whether its signals' actions are as it set them: "ACTIONS:AS-FOUND" or
// "ACTIONS:CHANGED".
constexpr char kStarveVariable[] = "ZT_TEST_HIDDEN_INPUT_STARVE";

void ChildOwnHandler(int) {}

void (*HandlerOf(int signal))(int) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

// The child's own actions, then the starving, as kStarveVariable names it.
void StarveTheWatch(const char* way) {
  struct sigaction own {};
  own.sa_handler = ChildOwnHandler;
  sigemptyset(&own.sa_mask);
  ::sigaction(SIGUSR1, &own, nullptr);
  ::signal(SIGINT, SIG_DFL);
  bool starved = std::strcmp(way, "descriptors") == 0 ? testing::LeaveNoFreeDescriptor()
                                                      : testing::LeaveNoRoomForAThreadStack();
  if (!starved) {
    std::cout << "NOT-STARVED\n" << std::flush;
    std::exit(4);
  }
}

void TellTheActions() {
  bool as_found = HandlerOf(SIGUSR1) == &ChildOwnHandler && HandlerOf(SIGINT) == SIG_DFL;
  std::cout << (as_found ? "ACTIONS:AS-FOUND\n" : "ACTIONS:CHANGED\n") << std::flush;
}

const char* StepName(platform::HiddenInputStep step) {
  switch (step) {
    case platform::HiddenInputStep::kEchoOff:
      return "echo-off";
    case platform::HiddenInputStep::kEchoComingBack:
      return "echo-coming-back";
    case platform::HiddenInputStep::kStopCaught:
      return "stop-caught";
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

void AtStep(platform::HiddenInputStep step) {
  static std::atomic<int> echo_offs{0};
  if (step == platform::HiddenInputStep::kEchoOff) {
    int count = ++echo_offs;
    if (std::getenv(kTellVariable) != nullptr) {
      std::cout << "ECHO-OFF:" << count << "\n" << std::flush;
    }
    const char* wanted = std::getenv(kHoldVariable);
    if (count == 1 && wanted != nullptr && std::strcmp(wanted, "until-echo-off-again") == 0) {
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (echo_offs.load() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
  const char* wanted = std::getenv(kHoldVariable);
  if (step == platform::HiddenInputStep::kStopCaught && wanted != nullptr &&
      std::strcmp(wanted, "until-the-shell-holds-the-terminal") == 0) {
    // Or a second: the read may stop the process in the background first (SIGTTIN), and
    // when `fg` continues it the group holds the terminal again.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (::tcgetpgrp(STDIN_FILENO) == ::getpgrp() &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  HoldAtTheNamedStep(step);
}

// The child side: asks once and reports the answer and the echo state after it.
TEST(HiddenInputChild, AskForPassword) {
  if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "runs only under the pty test";
  platform::SetHiddenInputStepHook(AtStep);
  auto ui = NewStdUI();
  const char* starve = std::getenv(kStarveVariable);
  if (starve != nullptr) StarveTheWatch(starve);
  auto answer = ui->AskForPassword("Password");
  if (starve != nullptr) TellTheActions();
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

// The question comes only once the echo is off: what is typed on seeing it never shows.
TEST(HiddenInputTest, TheQuestionComesOnlyOnceTheEchoIsOff) {
  auto child = StartChild({{kHoldVariable, "echo-off"}});
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->ReadUntil("HELD:echo-off")) << child->output();
  EXPECT_EQ(Decolorize(child->output()).find("Password> "), std::string::npos) << child->output();
  ASSERT_TRUE(child->Write("\x03"));
  EXPECT_EQ(child->Wait(), 2) << child->output();
  EXPECT_TRUE(child->EchoOn());
}

// A prompt whose watch cannot be made, for want of a descriptor for its pipe or of room for
// its thread, says so and why, and asks nothing (not even its question): the echo and every
// signal's action stay as they were found, so no Ctrl-C can leave the echo off.
TEST(HiddenInputTest, APromptWhoseWatchCannotBeMadeSaysWhyWithTheEchoAsFound) {
  const std::pair<const char*, std::string> ways[] = {
      {"descriptors", "Too many open files"},
      {"stack", "Resource temporarily unavailable"},
  };
  for (const auto& [way, why] : ways) {
    SCOPED_TRACE(way);
    auto child = StartChild({{kStarveVariable, way}});
    ASSERT_TRUE(child);
    const std::string said =
        "ERROR:The password prompt could not be set up: cannot start its watch: " + why;
    bool failed = child->ReadUntil(said);
    EXPECT_TRUE(failed) << child->output();
    // A prompt that went on without its watch is interrupted as a user would.
    if (!failed) {
      ASSERT_TRUE(child->Write("\x03"));
    }
    int code = child->Wait();
    EXPECT_TRUE(child->EchoOn());
    EXPECT_EQ(code, 3) << child->output();
    EXPECT_EQ(Decolorize(child->output()).find("Password> "), std::string::npos) << child->output();
    EXPECT_NE(child->output().find("ACTIONS:AS-FOUND"), std::string::npos) << child->output();
  }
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

// The output after `from` holds `typed` (of the secret s3cr%t) only where the child reports
// the secret.
void ExpectNoEchoOf(const std::string& output, std::size_t from, const std::string& typed) {
  std::string after = output.substr(from);
  const std::string got = "GOT:[s3cr%t]";
  if (after.find(got) != std::string::npos) after.erase(after.find(got), got.size());
  EXPECT_EQ(after.find(typed), std::string::npos) << output;
}

// `fg`, then the secret typed once the echo is off again: read whole and never shown.
void BringBackAndAnswer(testing::PtyProcess& job) {
  ASSERT_TRUE(job.Write("fg\n"));
  ASSERT_TRUE(job.ReadUntil("ECHO-OFF:2")) << job.output();
  EXPECT_FALSE(job.EchoOn());
  const std::size_t before = job.output().size();
  ASSERT_TRUE(job.Write("s3cr%t\n"));
  ASSERT_TRUE(job.ReadUntil("JOB:EXITED:0")) << job.output();
  EXPECT_NE(job.output().find("GOT:[s3cr%t]"), std::string::npos) << job.output();
  ExpectNoEchoOf(job.output(), before, "s3cr%t");
}

// Ctrl-Z under a shell with job control, where the stop counts: while zt is stopped the
// terminal echoes, whether the shell puts its own mode back or leaves the one it finds, and
// once zt is brought back to the foreground the secret is typed without echo and read whole.
// Continued in the background first, zt stops again without the echo going off, until it is
// brought to the foreground: at its read (SIGTTIN), and only there: with the reading held,
// the stop's handling leaves the terminal alone in the background (no SIGTTOU), and the job
// stops once the reading goes on.
struct StopCase {
  const char* name;
  testing::ShellOnStop shell;
  bool typed;  // Ctrl-Z typed at the terminal, or SIGTSTP sent to zt
  bool background_first;
  bool reading_held;  // until the echo is off again, or two seconds
};

void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.name; }

class HiddenInputStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(HiddenInputStopTest, StopGivesTheEchoBackAndTheReadingGoesOnWithoutIt) {
  const StopCase& stop = GetParam();
  std::map<std::string, std::string> env = {{kChildVariable, "1"}, {kTellVariable, "1"}};
  if (stop.reading_held) env.insert({kHoldVariable, "until-echo-off-again"});
  auto job = testing::PtyProcess::StartJob(
      {testing::SelfExecutablePath(), "--gtest_filter=HiddenInputChild.AskForPassword"}, env,
      stop.shell);
  ASSERT_TRUE(job);
  ASSERT_TRUE(job->ReadUntil("ECHO-OFF:1")) << job->output();
  ASSERT_FALSE(job->EchoOn());
  if (stop.typed) {
    ASSERT_TRUE(job->Write("\x1a"));
  } else {
    ASSERT_TRUE(job->SignalJob(SIGTSTP));
  }
  ASSERT_TRUE(job->ReadUntil("JOB:STOPPED:1:" + std::to_string(SIGTSTP))) << job->output();
  EXPECT_TRUE(job->EchoOn());
  if (stop.background_first) {
    ASSERT_TRUE(job->Write("bg\n"));
    ASSERT_TRUE(job->ReadUntil("JOB:STOPPED:2:")) << job->output();
    if (stop.reading_held) {
      EXPECT_NE(job->output().find("JOB:STOPPED:2:" + std::to_string(SIGTTIN)), std::string::npos)
          << job->output();
    }
    EXPECT_TRUE(job->EchoOn());
    EXPECT_EQ(job->output().find("ECHO-OFF:2"), std::string::npos) << job->output();
  }
  BringBackAndAnswer(*job);
  if (HasFatalFailure()) return;
  EXPECT_EQ(job->Wait(), 0);
  EXPECT_TRUE(job->EchoOn());
}

INSTANTIATE_TEST_SUITE_P(
    Shells, HiddenInputStopTest,
    ::testing::Values(StopCase{"CtrlZ_ShellLeavesTheMode", testing::ShellOnStop::kLeavesTheMode,
                               true, false, false},
                      StopCase{"CtrlZ_ShellPutsItsModeBack", testing::ShellOnStop::kPutsItsModeBack,
                               true, false, false},
                      StopCase{"SIGTSTP_Background_ShellLeavesTheMode",
                               testing::ShellOnStop::kLeavesTheMode, false, true, false},
                      StopCase{"CtrlZ_Background_ReadingHeld_ShellPutsItsModeBack",
                               testing::ShellOnStop::kPutsItsModeBack, true, true, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// A built-in plug-in's process shares the group of zt, which a Ctrl-Z stops at once: its
// shell may take the terminal back before the process has taken its stop. The process then
// leaves the terminal to the shell, stops, and once brought back to the foreground reads the
// secret without echo; its parent here is a plain sh, which stops as zt does.
TEST(HiddenInputTest, AStopTakenAfterTheShellHasTheTerminalLeavesItAndTheReadingGoesOn) {
  auto job = testing::PtyProcess::StartJob(
      {"/bin/sh", "-c", R"("$@"; echo "SH-DONE:$?")", "sh", testing::SelfExecutablePath(),
       "--gtest_filter=HiddenInputChild.AskForPassword"},
      {{kChildVariable, "1"},
       {kTellVariable, "1"},
       {kHoldVariable, "until-the-shell-holds-the-terminal"}},
      testing::ShellOnStop::kPutsItsModeBack);
  ASSERT_TRUE(job);
  ASSERT_TRUE(job->ReadUntil("ECHO-OFF:1")) << job->output();
  ASSERT_TRUE(job->Write("\x1a"));
  ASSERT_TRUE(job->ReadUntil("JOB:STOPPED:1:" + std::to_string(SIGTSTP))) << job->output();
  // Until the process has taken its stop: its read, still waiting meanwhile, would take
  // what the shell is given.
  ASSERT_TRUE(testing::WaitForGroupStopped(job->job_pid())) << job->output();
  EXPECT_TRUE(job->EchoOn());
  BringBackAndAnswer(*job);
  if (HasFatalFailure()) return;
  EXPECT_NE(job->output().find("SH-DONE:0"), std::string::npos) << job->output();
  EXPECT_EQ(job->output().find("JOB:STOPPED:2"), std::string::npos) << job->output();
  EXPECT_EQ(job->Wait(), 0);
  EXPECT_TRUE(job->EchoOn());
}

// In an orphaned process group (here the child leads a session of its own) the system
// discards a stop: the reading goes on at once, without echo, and what was typed before the
// stop is kept (a typed Ctrl-Z flushes it, as the terminal does with its signal keys).
TEST(HiddenInputTest, StopDiscardedInAnOrphanedGroupLeavesTheReadingGoingOnWithoutEcho) {
  struct Way {
    const char* name;
    const char* typed;  // Ctrl-Z, or null to send SIGTSTP
    const char* before;
  };
  for (const Way& way : {Way{"Ctrl-Z", "\x1a", ""}, Way{"SIGTSTP", nullptr, "s3c"}}) {
    SCOPED_TRACE(way.name);
    auto child = StartChild({{kTellVariable, "1"}});
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->ReadUntil("ECHO-OFF:1")) << child->output();
    ASSERT_TRUE(child->Write(way.before));
    if (way.typed != nullptr) {
      ASSERT_TRUE(child->Write(way.typed));
    } else {
      ASSERT_TRUE(child->Signal(SIGTSTP));
    }
    ASSERT_TRUE(child->ReadUntil("ECHO-OFF:2")) << child->output();
    EXPECT_FALSE(child->EchoOn());
    std::size_t before = child->output().size();
    std::string rest = std::string("s3cr%t").substr(std::strlen(way.before));
    ASSERT_TRUE(child->Write(rest + "\n"));
    ASSERT_TRUE(child->ReadUntil("GOT:[s3cr%t]")) << child->output();
    ExpectNoEchoOf(child->output(), before, rest);
    EXPECT_EQ(child->Wait(), 0);
    EXPECT_TRUE(child->EchoOn());
  }
}

TEST(HiddenInputModeTest, FailsWhenStandardInputIsNoTerminal) {
  if (::isatty(0)) GTEST_SKIP() << "standard input is a terminal here";
  EXPECT_FALSE(platform::HiddenInputMode::Start());
}

}  // namespace
}  // namespace zt::sdk::terminal
