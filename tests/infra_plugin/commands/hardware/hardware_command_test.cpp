// The commands of "zt sk hardware" that act on one server, through the built zt: the one call
// each makes with its body, its texts, and the checks that come before any question.
#include <gtest/gtest.h>

#include "infra_plugin/commands/hardware/state_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs the hardware commands from tables of cases, one table for commands that go through and one
// for those that stop early. Each row's words go to Run, which puts "sk hardware" in front, and
// the calls that reach the fake API come back through Sent() as single lines of text. The fixture
// answers the look-up of server 123 with billing item 77, and the cancel rows depend on that
// number. The recorded calls are shared state: the first test clears them before each row, the
// second lets them add up and checks once at the end.
constexpr const char* kServer = "/rest/v3.1/Skarneth_Hardware_Server/123";
// The closing space matters: Sent() puts one space between path and body, so a row can append its
// JSON directly.
constexpr const char* kCancelItem = "POST /rest/v3.1/Skarneth_Billing_Item/77/cancelItem.json ";

// No row supplies any input, so -f has to skip the question; power-on succeeds without it because
// it asks nothing.
TEST_F(HardwareStateTest, EachCommandSendsItsCallAndSaysItsText) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> calls;  // after the server's path, or whole when it starts with a verb
    // Looked for anywhere in the output, so a row may give just a part, such as "was rebooted."
    std::string said;
  } cases[] = {
      {{"power-cycle", "123", "-f"},
       {"GET /powerCycle.json"},
       "Hardware server: 123 was power cycle."},
      {{"power-off", "123", "-f"}, {"GET /powerOff.json"}, "Hardware server: 123 was power off."},
      {{"power-on", "123"}, {"GET /powerOn.json"}, "Hardware server: 123 is power on."},
      {{"reboot", "123", "-f"}, {"GET /rebootDefault.json"}, "Hardware server: 123 was rebooted."},
      {{"reboot", "123", "-f", "--hard"}, {"GET /rebootHard.json"}, "was rebooted."},
      {{"reboot", "123", "-f", "--soft", "--hard=false"},
       {"GET /rebootSoft.json"},
       "was rebooted."},
      {{"rescue", "123", "-f"},
       {"POST /bootToRescueLayer.json {\"parameters\":[null]}"},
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
       {kLookUp,
        std::string(kCancelItem) + R"({"parameters":[false,false,"No longer needed",""]})"},
       "Hardware server 123 was cancelled."},
      {{"cancel", "123", "-f", "-i", "-r", "datacenter", "-c", "moving out"},
       {kLookUp,
        std::string(kCancelItem) +
            R"({"parameters":[true,false,"Migrating to a different Skarneth datacenter","moving out"]})"},
       "Hardware server 123 was cancelled."},
      // --immediate=false cancels on the anniversary; an unknown reason is "unneeded".
      {{"cancel", "123", "-f", "--immediate=false", "-r", "bored"},
       {kLookUp,
        std::string(kCancelItem) + R"({"parameters":[false,false,"No longer needed",""]})"},
       "Hardware server 123 was cancelled."},
  };
  for (const auto& c : cases) {
    // The three reboot rows share their first word, so the expected call is added to tell them
    // apart. back() needs at least one call in each row.
    SCOPED_TRACE(c.args[0] + " " + c.calls.back());
    // Without this, Sent() would also return the calls of earlier rows and the exact comparison
    // below would fail.
    api_.ClearCalls();
    auto result = Run(c.args);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::vector<std::string> want;
    for (const auto& call : c.calls) {
      // rfind with position 0 is a prefix test. It includes "/rest" because the short entries
      // start with a verb as well.
      if (call.rfind("GET /rest", 0) == 0 || call.rfind("POST /rest", 0) == 0) {
        want.push_back(call);
      } else {
        // "GET /powerCycle.json" has its first space at 3, so "GET " is kept, kServer goes in, and
        // "/powerCycle.json" follows, which gives "GET
        // /rest/v3.1/Skarneth_Hardware_Server/123/powerCycle.json". Spaces later in the body are
        // not touched.
        auto space = call.find(' ');
        want.push_back(call.substr(0, space + 1) + kServer + call.substr(space + 1));
      }
    }
    // Compares the whole list in order, so an additional call fails the row too, and cancel has to
    // look the server up before it posts.
    EXPECT_EQ(Sent(), want);
    EXPECT_EQ(result.out.substr(0, 3), "OK\n");
    EXPECT_NE(result.out.find(c.said), std::string::npos) << result.out;
  }
  // The paths compared above carry no query string, so the mask of the cancel look-up is checked
  // here. It must ask for billingItem.id, the source of the 77 in the cancel path.
  auto lookup = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Hardware_Server/123.json");
  ASSERT_FALSE(lookup.empty());
  EXPECT_EQ(lookup[0].Query("objectMask"), "mask[id,billingItem.id]");
}

// The rows also fix which check wins: "reboot x --hard --soft" breaks two rules and must report
// the ID, not the flags. Answering no is not a failure and ends with 0.
TEST_F(HardwareStateTest, ChecksComeBeforeTheQuestionAndNoMeansAborted) {
  struct Case {
    std::vector<std::string> args;
    // Some refused rows have a "y" waiting, which must not help them past the usage check.
    std::string input;
    int code;
    std::string text;  // on standard error for a failure, else on standard output
  } cases[] = {
      {{"power-on"}, "", 1, "Incorrect Usage: This command requires one argument."},
      {{"power-cycle", "1", "2"}, "y\n", 1, "Incorrect Usage: This command requires one argument."},
      {{"reload", "abc"},
       "y\n",
       1,
       "Incorrect Usage: The hardware server ID has to be a positive integer."},
      {{"reboot", "123", "--hard", "--soft", "-f"},
       "",
       1,
       "Incorrect Usage: Can only specify either --hard or --soft."},
      {{"reboot", "x", "--hard", "--soft"},
       "",
       1,
       "Incorrect Usage: The hardware server ID has to be a positive integer."},
      {{"power-cycle", "123"}, "n\n", 0, "This will power cycle hardware server: 123. Continue?"},
      {{"power-off", "123", "-f=false"},
       "n\n",
       0,
       "This will power off hardware server: 123. Continue?"},
      {{"reboot", "123"}, "n\n", 0, "This will reboot hardware server: 123. Continue?"},
      {{"rescue", "123"}, "n\n", 0, "This will reboot hardware server: 123. Continue?"},
      {{"reload", "123"},
       "n\n",
       0,
       "This will reload operating system for hardware server: 123. Continue?"},
      {{"update-firmware", "123"},
       "n\n",
       0,
       "This will power off hardware server: 123 and update device firmware. Continue?"},
      {{"cancel", "123"},
       "n\n",
       0,
       "This will cancel the hardare server: 123 and cannot be undone. Continue?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.text);
    auto result = Run(c.args, c.input);
    EXPECT_EQ(result.exit_code, c.code) << result.err;
    // The expected exit code, not the actual one, picks the stream, so a message on the wrong
    // stream fails the row.
    const std::string& where = c.code == 0 ? result.out : result.err;
    EXPECT_NE(where.find(c.text), std::string::npos) << where;
    if (c.code == 0) {
      EXPECT_NE(result.out.find("Aborted."), std::string::npos);
    }
  }
  // Nothing clears the calls between rows, so this covers the whole table. It also shows that
  // cancel does not look up the billing item until the question has been answered.
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
