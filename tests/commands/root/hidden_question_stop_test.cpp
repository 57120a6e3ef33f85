// ^Z at a hidden question, in an interactive bash as a user runs zt: the questions of zt's own
// (the login's password, its one-time code) and the one that the built-in plug-ins' process
// asks (`sk init`'s API key), each stopped and then brought back and interrupted, brought back
// and answered, continued in the background first, or killed while stopped. Every run ends
// (none hangs), the shell answers after it with the echo on, nothing typed at the question is
// shown or reaches the shell, and the answer reaches the server whole. Each case is one run,
// ten of each row, so that a run that hangs now and then shows.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "commands/root/login_target_fixture.h"
#include "platform/crypto.h"
#include "support/processes.h"
#include "support/pty.h"

namespace zt::commands::root::testing {
namespace {

using std::chrono::milliseconds;
using zt::testing::ChildProcessesOf;
using zt::testing::ProcessEndsWithin;
using zt::testing::ProcessRuns;
using zt::testing::PtyProcess;
using zt::testing::ZtRunner;

constexpr char kPrompt[] = "bash-ready% ";
// A sign that a run goes on comes within this; a run that hangs waits here once.
constexpr auto kSignLimit = std::chrono::seconds(10);

enum class Question { kSkInitKey, kLoginPassword, kLoginOneTimeCode };
enum class Moves { kFgThenCtrlC, kFgThenAnswer, kBgThenFgThenAnswer, kKillThenFg };

const std::string kApiKey = "typed-api-key-" + std::string(50, 'k');  // 64 characters: a key

struct Asked {
  std::vector<std::string> words;
  std::string answer;
};

class HiddenQuestionStopTest
    : public SessionTest,
      public ::testing::WithParamInterface<std::tuple<Question, Moves, int>> {
 protected:
  Asked AskedBy(Question question) const {
    switch (question) {
      case Question::kSkInitKey:
        return {{"sk", "init"}, kApiKey};
      case Question::kLoginPassword:
        return {{"login", "-a", Url("api"), "-u", identity_.username}, identity_.password};
      case Question::kLoginOneTimeCode:
        return {{"login", "-a", Url("api"), "--sso"}, identity_.passcode};
    }
    return {};
  }

  // The shell, with job control. Not with its notices of a job's stop at once (-b): bash
  // writes them from its signal handler, and now and then hangs there on a lock of its own.
  std::optional<PtyProcess> StartShell() const {
    const std::string inputrc = zt_.home() + "/inputrc";
    std::ofstream(inputrc) << "set enable-bracketed-paste off\n";
    return PtyProcess::Start({"/bin/bash", "--norc", "--noprofile", "-i"},
                             {{"PS1", kPrompt},
                              {"TERM", "dumb"},
                              {"INPUTRC", inputrc},
                              {"HISTFILE", "/dev/null"},
                              {"LC_ALL", "C"},
                              {"ZANTREL_HOME", zt_.home()},
                              {"HOME", zt_.home()},
                              {"SSL_CERT_FILE", platform_.ca_file()},
                              {"HTTPS_PROXY", relay_.url()}});
  }

  // Types the command line and answers the visible questions before the hidden one.
  bool AskTheQuestion(Question question, PtyProcess& shell, int& zt) const {
    std::string line = ZtRunner::BinaryPath();
    for (const std::string& word : AskedBy(question).words) line += " " + word;
    if (!shell.Write(line + "\n")) return false;
    for (int i = 0; i < 4000 && zt < 0; ++i) {
      std::vector<int> children = ChildProcessesOf(shell.pid());
      if (children.size() == 1) zt = children[0];
      if (zt < 0) std::this_thread::sleep_for(milliseconds(5));
    }
    switch (question) {
      case Question::kSkInitKey:
        return shell.ReadUntil("Choose how") && shell.Write("1\n") &&
               shell.ReadUntil("API endpoint URL") && shell.Write(Url("sk") + "/rest/v3\n") &&
               shell.ReadUntil("Username") && shell.Write("u1\n") &&
               shell.ReadUntil("API key or password:") && shell.LineInputWithoutEcho();
      case Question::kLoginPassword:
        return shell.ReadUntil("Password") && shell.LineInputWithoutEcho();
      case Question::kLoginOneTimeCode:
        return shell.ReadUntil("One Time Code (Get one at " + Url("iam") + "/identity/passcode)") &&
               shell.LineInputWithoutEcho();
    }
    return false;
  }

  // What the server received as the answer ("" for none).
  std::string AnswerReceived(Question question) const {
    for (const auto& request : platform_.Requests()) {
      if (question == Question::kSkInitKey) {
        const std::string basic = request.Header("Authorization");
        if (!basic.starts_with("Basic ")) continue;
        auto decoded = platform::DecodeBase64(basic.substr(6));
        if (decoded && decoded->starts_with("u1:")) return decoded->substr(3);
      } else if (request.method == "POST" && request.path == "/identity/token") {
        const std::string field =
            request.FormField(question == Question::kLoginPassword ? "password" : "passcode");
        if (!field.empty()) return field;
      }
    }
    return "";
  }
};

TEST_P(HiddenQuestionStopTest, TheRunEndsAndTheShellAnswersWithTheEchoOn) {
  const auto [question, moves, run] = GetParam();
  const Asked asked = AskedBy(question);
  auto shell = StartShell();
  ASSERT_TRUE(shell);
  ASSERT_TRUE(shell->ReadUntil(kPrompt)) << shell->output();
  int zt = -1;
  ASSERT_TRUE(AskTheQuestion(question, *shell, zt)) << shell->output();
  ASSERT_GT(zt, 0);
  // Each step waits for its sign: the first one missing is where the run hangs.
  std::string hung;
  auto step = [&](bool seen, const char* what) {
    if (hung.empty() && !seen) hung = what;
    return hung.empty();
  };
  // The shell's notice that the job stopped.
  auto stopped = [&](std::size_t after) {
    return shell->ReadUntilAfter(after, "Stopped", kSignLimit);
  };
  auto back_at_the_question = [&] {
    return step(shell->Write("fg\n"), "fg typed") &&
           step(shell->WaitForLineInputWithoutEcho(kSignLimit), "the echo off again after fg");
  };
  std::size_t from = shell->output().size();
  bool answered = false;
  // The typing after a stop waits until the job is stopped whole, as a user's would: the
  // plug-in's process stops a moment after zt, and its read takes what is typed meanwhile.
  auto stopped_whole = [&] { return zt::testing::WaitForGroupStopped(zt, kSignLimit); };
  // As a user sees `jobs` say "Stopped" before typing `fg`: a shell that has not yet taken
  // the stop's notice takes the job for running, gives it the terminal without continuing it
  // and takes it back at once, as for any program that stops at a read in the background.
  auto shell_knows_it_stopped = [&] {
    for (int i = 0; i < 100; ++i) {
      const std::size_t asked = shell->output().size();
      if (!shell->Write("jobs\n") || !shell->ReadUntilAfter(asked, kPrompt, kSignLimit)) {
        return false;
      }
      if (shell->output().find("Stopped", asked) != std::string::npos) return true;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
  };
  if (step(shell->Write("\x1a"), "^Z typed") && step(stopped(from), "stopped by ^Z") &&
      step(shell->ReadUntilAfter(shell->output().find("Stopped", from), kPrompt, kSignLimit),
           "the prompt after the stop") &&
      step(stopped_whole(), "the job stopped whole")) {
    switch (moves) {
      case Moves::kFgThenCtrlC:
        if (back_at_the_question()) step(shell->Write("\x03"), "^C typed");
        break;
      case Moves::kBgThenFgThenAnswer:
        from = shell->output().size();
        // The shell tells of this stop only before its next prompt.
        if (!step(shell->Write("bg\n"), "bg typed") ||
            !step(shell->ReadUntilAfter(from, kPrompt, kSignLimit), "the prompt after bg") ||
            !step(stopped_whole(), "stopped again in the background") ||
            !step(shell_knows_it_stopped(), "the shell's notice of the stop")) {
          break;
        }
        [[fallthrough]];
      case Moves::kFgThenAnswer:
        if (back_at_the_question()) answered = step(shell->Write(asked.answer + "\n"), "answered");
        break;
      case Moves::kKillThenFg:
        from = shell->output().size();
        if (step(shell->Write("kill %1\n"), "kill typed") &&
            step(shell->ReadUntilAfter(from, kPrompt, kSignLimit), "the prompt after kill")) {
          step(shell->Write("fg\n"), "fg typed");
        }
        break;
    }
  }
  step(ProcessEndsWithin(zt, kSignLimit), "zt's end");
  from = shell->output().size();
  if (step(shell->Write("stty -a | grep -qw -- -echo && echo echo-off-$((6*7)) || "
                        "echo echo-on-$((6*7))\n"),
           "the check typed")) {
    auto answer_seen = [&] {
      return shell->ReadUntilAfter(from, "-42", kSignLimit) &&
             shell->ReadUntilAfter(from, kPrompt, kSignLimit);
    };
    step(answer_seen(), "the shell's answer");
  }
  EXPECT_EQ(hung, "") << "hangs, waiting for " << hung << "\n" << shell->output();
  if (hung.empty()) {
    EXPECT_NE(shell->output().find("echo-on-42", from), std::string::npos)
        << "the echo is off after the run\n"
        << shell->output();
  }
  EXPECT_EQ(shell->output().find(asked.answer.substr(0, 6)), std::string::npos)
      << "the answer is shown\n"
      << shell->output();
  if (answered && hung.empty()) {
    EXPECT_EQ(AnswerReceived(question), asked.answer) << "the answer is not taken whole";
  }
  // A run that hung is ended with what it started, so that the next case starts clean.
  if (ProcessRuns(zt)) ::kill(-zt, SIGKILL);
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<Question, Moves, int>>& info) {
  static const char* const kQuestions[] = {"SkInitKey", "LoginPassword", "LoginOneTimeCode"};
  static const char* const kMoves[] = {"CtrlZ_Fg_CtrlC", "CtrlZ_Fg_Answer", "CtrlZ_Bg_Fg_Answer",
                                       "CtrlZ_Kill_Fg"};
  const auto [question, moves, run] = info.param;
  return std::string(kQuestions[static_cast<int>(question)]) + "_" +
         kMoves[static_cast<int>(moves)] + "_" + std::to_string(run);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HiddenQuestionStopTest,
    ::testing::Combine(::testing::Values(Question::kSkInitKey, Question::kLoginPassword,
                                         Question::kLoginOneTimeCode),
                       ::testing::Values(Moves::kFgThenCtrlC, Moves::kFgThenAnswer,
                                         Moves::kBgThenFgThenAnswer, Moves::kKillThenFg),
                       ::testing::Range(0, 10)),
    RowName);

}  // namespace
}  // namespace zt::commands::root::testing
#endif
