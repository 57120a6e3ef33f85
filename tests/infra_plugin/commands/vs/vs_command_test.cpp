// The power and state commands of "zt sk vs" against the fake infrastructure API: the one
// call each makes, its texts and exit codes, and the checks that come before any question.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vs/state_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Each command is run with -f on server 123, and the fixture answers "true" to whatever it sends;
// the method and path are what tell the commands apart.
TEST_F(VsStateTest, EachCommandMakesItsOneCallAndSaysItsText) {
  // The call is written short: the method, a space, and what follows the guest's path. A bare
  // power-off is the same call as --hard, whereas a bare reboot has a call of its own, apart from
  // both --soft and --hard. Writing --hard=false next to --soft is no conflict, because the value
  // counts and not the presence of the flag.
  struct Case {
    std::vector<std::string> args;
    std::string call;
    std::string said;
  } cases[] = {
      {{"cancel", "123"}, "DELETE .json", "Virtual server instance: 123 was cancelled."},
      {{"pause", "123"}, "GET /pause.json", "Virtual server instance: 123 was paused."},
      {{"resume", "123"}, "GET /resume.json", "Virtual server instance: 123 was resumed."},
      {{"power-on", "123"}, "GET /powerOn.json", "Virtual server instance: 123 was power on."},
      {{"power-off", "123"}, "GET /powerOff.json", "Virtual server instance: 123 was power off."},
      {{"power-off", "123", "--hard"}, "GET /powerOff.json", "was power off."},
      {{"power-off", "123", "--soft"}, "GET /powerOffSoft.json", "was power off."},
      {{"power-off", "123", "--soft", "--hard=false"}, "GET /powerOffSoft.json", "was power off."},
      {{"reboot", "123"}, "GET /rebootDefault.json", "Virtual server instance: 123 was rebooted."},
      {{"reboot", "123", "--soft"}, "GET /rebootSoft.json", "was rebooted."},
      {{"reboot", "123", "--hard"}, "GET /rebootHard.json", "was rebooted."},
      {{"rescue", "123"},
       "GET /executeRescueLayer.json",
       "Virtual server instance: 123 was rebooted."},
      {{"reload", "123"},
       "POST /reloadOperatingSystem.json",
       // After the CLI name as it was started.
       " sk vs ready 123' to check whether it is ready later on."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.call);
    // Sent() lists everything since the last clear, and the comparison below allows one call, so
    // those of the case before must go.
    api_.ClearCalls();
    std::vector<std::string> args = {"sk", "vs"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Skips the question; no input is supplied here to answer it.
    args.push_back("-f");
    auto result = zt_.Run(args);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    auto space = c.call.find(' ');
    // Puts the full path back in after the space: "DELETE .json" becomes "DELETE
    // /rest/v3.1/Skarneth_Virtual_Guest/123.json". Comparing the whole list also proves that no
    // second call was made.
    EXPECT_EQ(Sent(), std::vector<std::string>{c.call.substr(0, space + 1) + kGuest +
                                               c.call.substr(space + 1)});
    // The confirmation must be the very first thing printed, so no question came before it.
    EXPECT_EQ(result.out.substr(0, 3), "OK\n");
    EXPECT_NE(result.out.find(c.said), std::string::npos) << result.out << result.err;
  }
}

// A command checks its arguments first, then asks, then calls. Neither a failed check nor a "no"
// gets as far as the API.
TEST_F(VsStateTest, ChecksComeBeforeTheQuestionAndNoMeansAborted) {
  // The usage cases without -f are given "y", so a question asked too early would be accepted and
  // lead to a call. The reboot case has -f and no input, which shows that -f skips the question
  // but not the checks. "-f=false" is the same as no -f, so reload still asks.
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int code;
    std::string text;  // on standard error for a failure, else on standard output
  } cases[] = {
      {{"pause"}, "y\n", 1, "Incorrect Usage: This command requires one argument."},
      {{"pause", "1", "2"}, "y\n", 1, "Incorrect Usage: This command requires one argument."},
      {{"pause", "abc"},
       "y\n",
       1,
       "Incorrect Usage: The virtual server ID has to be a positive integer."},
      {{"reboot", "123", "--hard", "--soft", "-f"},
       "",
       1,
       "Incorrect Usage: Can only specify either --hard or --soft."},
      {{"power-off", "123", "--hard", "--soft"},
       "y\n",
       1,
       "Incorrect Usage: Can only specify either --hard or --soft."},
      {{"cancel", "123"},
       "n\n",
       0,
       "This will cancel the virtual server instance: 123 and cannot be undone. Continue?"},
      {{"rescue", "123"}, "n\n", 0, "This will reboot virtual server instance: 123. Continue?"},
      {{"reload", "123", "-f=false"}, "n\n", 0, "Aborted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.text);
    std::vector<std::string> args = {"sk", "vs"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args, c.input);
    EXPECT_EQ(result.exit_code, c.code) << result.err;
    // Usage mistakes are reported on standard error; a declined question is an ordinary end with
    // exit code 0, and its text is on standard output.
    const std::string& where = c.code == 0 ? result.out : result.err;
    EXPECT_NE(where.find(c.text), std::string::npos) << where;
    // Each case with exit code 0 is a declined one, so it must also say that it was aborted,
    // whatever text the case itself looks for.
    if (c.code == 0) {
      EXPECT_NE(result.out.find("Aborted."), std::string::npos);
    }
  }
  // Covers the whole table at once, because the calls are never cleared in this test.
  EXPECT_TRUE(api_.Calls().empty());
}

// The answers set here for single paths win over the fixture's blanket "true".
TEST_F(VsStateTest, FailuresNameTheCommandAndCancelOfAMissingServerSucceeds) {
  // Cancelling a server that can't be found ends with exit code 0 and a note, as there is nothing
  // left to cancel. The 403 below is a true failure and exits with 2.
  api_.Rest("DELETE", "Skarneth_Virtual_Guest/404.json",
            {404, R"({"error":"Unable to find object with id of '404'.",)"
                  R"("code":"Skarneth_Exception_ObjectNotFound"})"});
  api_.Rest("DELETE", "Skarneth_Virtual_Guest/403.json",
            {403, R"({"error":"Permission denied","code":"Skarneth_Exception_Public"})"});
  // A rescue that fails must say "rescue", although its question and its success text speak of a
  // reboot.
  api_.Rest("GET", "Skarneth_Virtual_Guest/403/executeRescueLayer.json",
            {403, R"({"error":"Permission denied","code":"Skarneth_Exception_Public"})"});
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string text;
  } cases[] = {
      {{"cancel", "404"}, 0, "Unable to find virtual server instance with ID: 404.\n"},
      {{"cancel", "403"}, 2, "Failed to cancel virtual server instance: 403.\n"},
      {{"rescue", "403"}, 2, "Failed to rescue virtual server instance: 403.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> args = {"sk", "vs"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("-f");
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, c.code);
    // Success and failure texts go to different streams; joining them lets one check serve both
    // kinds of case.
    std::string both = result.out + result.err;
    EXPECT_NE(both.find(c.text), std::string::npos) << both;
    // The missing server exits with 0 but must not claim "OK", since nothing was cancelled.
    EXPECT_EQ(both.find("OK"), std::string::npos) << both;
  }
}

}  // namespace
}  // namespace zt::testing
