// The power and lifecycle commands of "zt sk hardware" against the fake infrastructure API:
// the one call each makes with its body, its texts and exit codes, the checks that come
// before any question, and the cancellation's look-up of the billing item.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace sk_hardware_state_test {

// Runs zt's hardware server commands against a fake API and checks both what was sent and what was
// printed. Server installs the handler that answers the calls, Run starts one command with its
// typed input, and Sent turns the recorded calls into lines that compare directly with the
// expected ones. The call log and the handler are shared by the commands of one test, so a test
// that compares Sent row by row clears the log before each run. The test of refused commands
// leaves the log alone and checks once at the end that it is empty.
class HardwareStateTest : public InfraEndToEnd {
 protected:
  // Billing item 77 is the one kCancelItem names in its path, so the two numbers must change
  // together.
  HardwareStateTest() { Server(R"({"id":123,"billingItem":{"id":77}})"); }
  // The reply of the server's look-up; every other call answers true.
  void Server(std::string reply) {
    // The handler holds its own copy of the reply, because it runs after Server has returned and
    // the parameter is gone. Calling Server again replaces the reply, as the failure test does for
    // each row.
    api_.AnswerAll([reply](const InfraCall& call) {
      // A call on the object itself carries no method name, which tells the look-up from calls
      // such as powerOff. Neither the verb nor the id is looked at here, so a wrong id shows up
      // only when Sent is compared.
      if (call.service == "Skarneth_Hardware_Server" && call.method.empty()) {
        return FakeResponse{200, reply};
      }
      return FakeResponse{200, "true"};
    });
  }
  // "METHOD /path.json body" of each call, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> sent;
    for (const auto& call : api_.Calls()) {
      // The path comes without its query, so the look-up's object mask does not appear in these
      // lines and needs its own check.
      std::string line = call.request.method + " " + call.request.path;
      // A call without a body gets no trailing space; with one, the look-up would not equal
      // kLookUp.
      if (!call.request.body.empty()) line += " " + call.request.body;
      sent.push_back(line);
    }
    return sent;
  }
  ZtResult Run(std::vector<std::string> words, const std::string& input = "") {
    words.insert(words.begin(), {"sk", "hardware"});
    return zt_.Run(words, input);
  }
};

// It stops before the .json ending so that a method can follow, as in /123/powerOff.json.
constexpr const char* kServer = "/rest/v3.1/Skarneth_Hardware_Server/123";
constexpr const char* kLookUp = "GET /rest/v3.1/Skarneth_Hardware_Server/123.json";
// The space at the end is the one Sent puts between path and body, so a row appends just its JSON.
constexpr const char* kCancelItem = "POST /rest/v3.1/Skarneth_Billing_Item/77/cancelItem.json ";

// The rows get no typed input, so they pass -f to skip the question; power-on goes through without
// it. A switch set to false counts as not given, which is why --soft with --hard=false is no
// conflict and sends rebootSoft.
TEST_F(HardwareStateTest, EachCommandSendsItsCallAndSaysItsText) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> calls;  // after the server's path, or whole when it starts with a verb
    std::string said;
  } cases[] = {
      {{"power-cycle", "123", "-f"}, {"GET /powerCycle.json"}, "Hardware server: 123 was power cycle."},
      {{"power-off", "123", "-f"}, {"GET /powerOff.json"}, "Hardware server: 123 was power off."},
      {{"power-on", "123"}, {"GET /powerOn.json"}, "Hardware server: 123 is power on."},
      {{"reboot", "123", "-f"}, {"GET /rebootDefault.json"}, "Hardware server: 123 was rebooted."},
      {{"reboot", "123", "-f", "--hard"}, {"GET /rebootHard.json"}, "was rebooted."},
      {{"reboot", "123", "-f", "--soft", "--hard=false"}, {"GET /rebootSoft.json"}, "was rebooted."},
      {{"rescue", "123", "-f"}, {"POST /bootToRescueLayer.json {\"parameters\":[null]}"},
       "Hardware server: 123 was rebooted to a rescue image."},
      {{"update-firmware", "123", "-f"},
       {"POST /createFirmwareUpdateTransaction.json {\"parameters\":[1,1,1,1]}"},
       "Started to update firmware for hardware server: 123."},
      {{"reload", "123", "-f"},
       {R"(POST /reloadOperatingSystem.json {"parameters":["FORCE",{"upgradeBios":0,"upgradeHardDriveFirmware":0}]})"},
       "Started to reload operating system for hardware server: 123."},
      {{"reload", "123", "-f", "-k", "11", "-k", "12", "-b", "-i", "https://example.com/s.sh"},
       {R"(POST /reloadOperatingSystem.json {"parameters":["FORCE",{"customProvisionScriptUri":)"
        R"("https://example.com/s.sh","sshKeyIds":[11,12],"upgradeBios":1,"upgradeHardDriveFirmware":0}]})"},
       "Started to reload"},
      {{"reload", "123", "-f", "-w", "-b=false"},
       {R"(POST /reloadOperatingSystem.json {"parameters":["FORCE",{"upgradeBios":0,"upgradeHardDriveFirmware":1}]})"},
       "Started to reload"},
      {{"cancel", "123", "-f"},
       {kLookUp, std::string(kCancelItem) + R"({"parameters":[false,false,"No longer needed",""]})"},
       "Hardware server 123 was cancelled."},
      {{"cancel", "123", "-f", "-i", "-r", "datacenter", "-c", "moving out"},
       {kLookUp, std::string(kCancelItem) +
                     R"({"parameters":[true,false,"Migrating to a different Skarneth datacenter","moving out"]})"},
       "Hardware server 123 was cancelled."},
      // --immediate=false cancels on the anniversary; an unknown reason is "unneeded".
      {{"cancel", "123", "-f", "--immediate=false", "-r", "bored"},
       {kLookUp, std::string(kCancelItem) + R"({"parameters":[false,false,"No longer needed",""]})"},
       "Hardware server 123 was cancelled."},
  };
  for (const auto& c : cases) {
    // back() needs at least one call in the row. For a cancel it names the billing call, which is
    // what differs between those rows.
    SCOPED_TRACE(c.args[0] + " " + c.calls.back());
    api_.ClearCalls();
    auto result = Run(c.args);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::vector<std::string> want;
    for (const auto& call : c.calls) {
      // rfind with position 0 is a prefix test. A short entry such as "GET /powerOff.json" fails
      // it and gets the server's path added below.
      if (call.rfind("GET /rest", 0) == 0 || call.rfind("POST /rest", 0) == 0) {
        want.push_back(call);
      } else {
        // Only the first space separates verb and path; later ones may belong to the body. "GET
        // /powerOff.json" splits after index 3 into "GET " and "/powerOff.json", and kServer goes
        // between them.
        auto space = call.find(' ');
        want.push_back(call.substr(0, space + 1) + kServer + call.substr(space + 1));
      }
    }
    // Comparing the whole list also fixes the order and rules out extra calls: a power command
    // sends one, a cancel its look-up and then the billing call.
    EXPECT_EQ(Sent(), want);
    EXPECT_EQ(result.out.substr(0, 3), "OK\n");
    EXPECT_NE(result.out.find(c.said), std::string::npos) << result.out;
  }
  // The mask is read from the platform's own request record, since Sent leaves out the query. The
  // cancel rows above made these requests.
  auto lookup = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Hardware_Server/123.json");
  ASSERT_FALSE(lookup.empty());
  EXPECT_EQ(lookup[0].Query("objectMask"), "mask[id,billingItem.id]");
}

// Refused commands end with 1, while a question answered with "n" ends with 0 and "Aborted.". The
// reboot row with id "x" and both switches shows that the id is checked before the conflict of
// --hard and --soft. Some refused rows have "y" waiting as input, so a question asked too early
// would be answered yes and its call would show up in the log.
TEST_F(HardwareStateTest, ChecksComeBeforeTheQuestionAndNoMeansAborted) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int code;
    std::string text;  // on standard error for a failure, else on standard output
  } cases[] = {
      {{"power-on"}, "", 1, "Incorrect Usage: This command requires one argument."},
      {{"power-cycle", "1", "2"}, "y\n", 1, "Incorrect Usage: This command requires one argument."},
      {{"reload", "abc"}, "y\n", 1,
       "Incorrect Usage: The hardware server ID has to be a positive integer."},
      {{"reboot", "123", "--hard", "--soft", "-f"}, "", 1,
       "Incorrect Usage: Can only specify either --hard or --soft."},
      {{"reboot", "x", "--hard", "--soft"}, "", 1,
       "Incorrect Usage: The hardware server ID has to be a positive integer."},
      {{"power-cycle", "123"}, "n\n", 0, "This will power cycle hardware server: 123. Continue?"},
      {{"power-off", "123", "-f=false"}, "n\n", 0, "This will power off hardware server: 123. Continue?"},
      {{"reboot", "123"}, "n\n", 0, "This will reboot hardware server: 123. Continue?"},
      {{"rescue", "123"}, "n\n", 0, "This will reboot hardware server: 123. Continue?"},
      {{"reload", "123"}, "n\n", 0,
       "This will reload operating system for hardware server: 123. Continue?"},
      {{"update-firmware", "123"}, "n\n", 0,
       "This will power off hardware server: 123 and update device firmware. Continue?"},
      {{"cancel", "123"}, "n\n", 0,
       "This will cancel the hardare server: 123 and cannot be undone. Continue?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.text);
    auto result = Run(c.args, c.input);
    EXPECT_EQ(result.exit_code, c.code) << result.err;
    // Both branches are strings inside result, so the reference binds to one of them without a
    // copy.
    const std::string& where = c.code == 0 ? result.out : result.err;
    EXPECT_NE(where.find(c.text), std::string::npos) << where;
    if (c.code == 0) {
      EXPECT_NE(result.out.find("Aborted."), std::string::npos);
    }
  }
  // The log is not cleared between rows, so this one check covers them all.
  EXPECT_TRUE(api_.Calls().empty());
}

// The reply changes during the test: first a look-up without a usable billing item, then a 404 for
// whatever is called.
TEST_F(HardwareStateTest, FailuresEndWithTheirTextsAndCodes) {
  struct Case {
    std::vector<std::string> args;
    std::string server;  // the look-up's reply
    int code;
    std::string error;
  } cases[] = {
      // A billing item without its id is none: cancelItem would name no object.
      {{"cancel", "123", "-f"}, R"({"id":123,"billingItem":{}})", 2,
       "Failed to cancel hardware server: 123.\nNo billing item found for hardware 123."},
      {{"cancel", "123", "-f"}, R"({"id":123})", 2,
       "Failed to cancel hardware server: 123.\nNo billing item found for hardware 123."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    api_.ClearCalls();
    Server(c.server);
    auto result = Run(c.args);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    // The look-up is the sole call: without a billing item id, nothing is sent to cancel.
    EXPECT_EQ(Sent(), std::vector<std::string>{kLookUp});
  }

  // A server the API does not know: the nested not-found text, exit 0.
  api_.AnswerAll([](const InfraCall&) {
    return FakeResponse{404, R"({"error":"Unable to find object with id of '123'.",)"
                             R"("code":"Skarneth_Exception_ObjectNotFound"})"};
  });
  // For cancel, a server that is not found prints its error on standard error but still ends with
  // 0.
  auto gone = Run({"cancel", "123", "-f"});
  EXPECT_EQ(gone.exit_code, 0) << gone.err;
  EXPECT_NE(gone.err.find("Unable to find hardware server with ID: 123.\nFailed to get hardware "
                          "123.\n"),
            std::string::npos)
      << gone.err;
  EXPECT_NE(gone.err.find("Skarneth_Exception_ObjectNotFound"), std::string::npos);
  // The same 404 makes power-off end with 2, so the exit code for an unknown server depends on the
  // command.
  auto off = Run({"power-off", "123", "-f"});
  EXPECT_EQ(off.exit_code, 2);
  EXPECT_NE(off.err.find("Failed to power off hardware server: 123.\n"), std::string::npos)
      << off.err;
}

TEST_F(HardwareStateTest, CancelReasonsListsTheTenReasons) {
  auto result = Run({"cancel-reasons"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  std::set<std::string> lines;
  std::istringstream out(result.out);
  std::string first;
  // The heading is taken off first, so that it does not end up among the reasons.
  std::getline(out, first);
  EXPECT_EQ(first.substr(0, 4), "Code");
  for (std::string line; std::getline(out, line);) {
    // Cuts the padding at the end of a row. On a blank line find_last_not_of gives npos, and npos
    // + 1 wraps to 0, which leaves an empty string.
    lines.insert(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  // The reason starts in column 18: the longest key, migrate_smaller, has 15 characters and three
  // spaces follow it. A key longer than 18 would make the subtraction wrap round.
  auto row = [](const std::string& key, const std::string& reason) {
    return key + std::string(18 - key.size(), ' ') + reason;
  };
  // Sets compare without regard to order, so the rows may be printed in any sequence, but an extra
  // or changed row fails.
  EXPECT_EQ(lines, (std::set<std::string>{
                       row("unneeded", "No longer needed"),
                       row("closing", "Business closing down"),
                       row("cost", "Server / Upgrade Costs"),
                       row("migrate_larger", "Migrating to larger server"),
                       row("migrate_smaller", "Migrating to smaller server"),
                       row("datacenter", "Migrating to a different Skarneth datacenter"),
                       row("performance", "Network performance / latency"),
                       row("support", "Support response / timing"),
                       row("sales", "Sales process / upgrades"),
                       row("moving", "Moving to competitor"),
                   }));
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace sk_hardware_state_test
}  // namespace zt::testing
