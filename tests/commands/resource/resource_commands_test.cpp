// Which session condition each resource command checks before it does anything, through
// the built zt: logged out, logged in without an account, without a resource group, and
// (for the commands on Cloud Foundry aliases) without a space.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

// The helpers each spoil one file of a configuration that has already been written, so they must
// run after WriteConfiguration.
class ResourceRequirementsTest : public ResourceCommandTest {
 protected:
  // Leaves only the version and the API endpoint in the Cloud Foundry file, so it holds no tokens.
  // The main configuration stays, which is why "group" can still name the account when logged out
  // but shows no user.
  void LogOut() {
    Write(runner_.config_dir() + "/.cf/config.json",
          R"({"ConfigVersion":3,"APIVersion":"2.75.0","Target":")" + platform_.https_url("api") +
              R"("})");
  }
  // Parses the file and writes it back without "Account", so that all other settings survive and
  // the account is the only thing missing. The file must already exist.
  void ForgetAccount() {
    const std::string path = runner_.config_dir() + "/config.json";
    auto config = nlohmann::json::parse(platform::ReadWholeFile(path).value());
    config.erase("Account");
    Write(path, config.dump());
  }
};

// The conditions are checked in the order login, account, resource group, space, and a command
// stops at the first one that is not met. Each state below breaks one condition, and the table
// gives the output expected from each command.
TEST_F(ResourceRequirementsTest, EachCommandNamesTheFirstMissingCondition) {
  const std::vector<std::string> messages = {
      "Not logged in. Use 'zt login' to log in.",
      "No account targeted. Use 'zt target -c ACCOUNT_ID' to target an account.",
      "No resource group targeted. Use 'zt target -g RESOURCE_GROUP' to target a resource group.",
      "No space targeted. Use 'zt target -s SPACE' to target a space."};
  const auto failed = [](const std::string& message) { return "FAILED\n" + message + "\n\n"; };
  const std::string login = failed(messages[0]);
  const std::string account = failed(messages[1]);
  const std::string group = failed(messages[2]);
  const std::string space = failed(messages[3]);
  struct Case {
    std::vector<std::string> words;
    // The whole output in each state, "" where the command gets past its check.
    std::string logged_out, no_account, no_group, no_space;
  };
  // A row shows how far a command's demands go: "quotas" needs only a login, "groups" also an
  // account, "service-keys" a resource group as well, and the alias and binding commands all four.
  // A new command needs a row of its own with one expectation per state.
  const std::vector<Case> cases = {
      {{"groups"}, login, account, "", ""},
      // Its progress line comes before the check.
      {{"group", "g"},
       "Retrieving resource group g under account Zantrel Test as ...\n" + login,
       "Retrieving resource group g under account  as user@example.com...\n" + account,
       "",
       ""},
      {{"group-create", "g", "q"}, login, account, "", ""},
      {{"quotas"}, login, "", "", ""},
      {{"quota", "q"}, login, "", "", ""},
      {{"group-update", "g", "-n", "h"}, login, account, "", ""},
      {{"service-instances"}, login, account, group, ""},
      {{"service-instance", "i"}, login, account, group, ""},
      {{"service-instance-create", "i", "s", "p", "us-south"}, login, account, group, ""},
      {{"service-instance-update", "i", "-n", "j"}, login, account, group, ""},
      {{"service-instance-delete", "i", "-f"}, login, account, group, ""},
      {{"service-key-create", "k", "Writer", "--instance-name", "i"}, login, account, group, ""},
      {{"service-keys"}, login, account, group, ""},
      {{"service-key", "k"}, login, account, group, ""},
      {{"service-key-delete", "k", "-f"}, login, account, group, ""},
      {{"service-bindings", "a"}, login, account, group, space},
      {{"service-binding", "a", "app"}, login, account, group, space},
      {{"service-binding-create", "a", "app", "Writer"}, login, account, group, space},
      {{"service-binding-delete", "a", "app", "-f"}, login, account, group, space},
      {{"service-aliases"}, login, account, group, space},
      {{"service-alias", "a"}, login, account, group, space},
      {{"service-alias-create", "a", "--instance-name", "i"}, login, account, group, space},
      {{"service-alias-update", "a", "-n", "b"}, login, account, group, space},
      {{"service-alias-delete", "a", "-f"}, login, account, group, space},
  };
  // Ties the function that writes a state to the column of Case that holds its expected output.
  // The pointer to member lets one loop read the right column for every state.
  struct State {
    const char* name;
    std::function<void()> write;
    std::string Case::*shown;
  };
  // Each function first writes a complete session and then takes something away or adds a target,
  // so no state depends on the one before it.
  const State states[] = {
      {"logged out",
       [&] {
         WriteConfiguration();
         LogOut();
       },
       &Case::logged_out},
      {"no account",
       [&] {
         WriteConfiguration();
         ForgetAccount();
       },
       &Case::no_account},
      {"no resource group",
       [&] {
         // WriteSession is called without the resource group entry that WriteConfiguration passes
         // to it. An org and a space are targeted as well, so that the group is the only condition
         // left unmet.
         WriteSession();
         TargetOrgAndSpace();
       },
       &Case::no_group},
      {"no space",
       [&] {
         // The org is targeted and only the space is left out, so the message has to be about the
         // space.
         WriteConfiguration();
         TargetOrgAndSpace(false);
       },
       &Case::no_space},
  };
  for (const State& state : states) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(state.name) + ": " + c.words[0]);
      // The files are written again for every command, not once per state, so nothing an earlier
      // run left in them can affect the next. Clearing the requests makes the count below refer to
      // this run alone.
      state.write();
      platform_.ClearRequests();
      ZtResult result = Zt(c.words);
      const std::string& shown = c.*state.shown;
      // An empty expectation promises only that none of the four messages appears. The command may
      // still fail later for want of a route, so its exit code is not checked.
      if (shown.empty()) {
        for (const std::string& message : messages) {
          EXPECT_EQ(result.out.find(message), std::string::npos) << result.out;
        }
        continue;
      }
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_EQ(result.out, shown);
      // The check has to fail on local configuration alone, before anything is sent.
      EXPECT_EQ(platform_.RequestCount(), 0u);
    }
  }
}

// A command that refuses its input does so before it asks for a session: logged out, the
// input's fault is named, not the missing login.
TEST_F(ResourceRequirementsTest, InputFaultsAreNamedBeforeTheMissingLogin) {
  const std::string one_source =
      "Specify one flag in '--instance-id', '--instance-name', '--alias-id' and '--alias-name'.\n"
      "FAILED\nIncorrect Usage.\n";
  const std::string id_or_name =
      "Specify either '--instance-id' or '--instance-name'.\nFAILED\nIncorrect Usage.\n";
  const std::string bad_json = "FAILED\nParameters value is not a valid JSON string.\n";
  // The output is compared by its beginning only, because more text may follow it. Usage faults
  // exit with 2, while a malformed parameters value exits with 1.
  struct Case {
    std::vector<std::string> words;
    std::string begins;
    int exit_code;
  };
  // The rows with "{bad" otherwise have complete words, so that the JSON is the only fault. The
  // source flags are tried both ways: "service-alias-create" gives neither, and "service-aliases"
  // gives both an id and a name, with the same message.
  const Case cases[] = {
      {{"service-alias-create", "a"}, id_or_name, 2},
      {{"service-alias-create", "a", "--instance-name", "i", "-p", "{bad"}, bad_json, 1},
      {{"service-alias-update", "a"}, "FAILED\nSpecify at least one attribute to be updated\n", 2},
      {{"service-alias-update", "a", "-p", "{bad"}, bad_json, 1},
      {{"service-key-create", "k", "Writer"}, one_source, 2},
      {{"service-key-create", "k", "Writer", "--instance-name", "i", "-p", "{bad"}, bad_json, 1},
      {{"service-keys", "--instance-name", "i", "--alias-name", "a"}, one_source, 2},
      {{"service-aliases", "--instance-id", "x", "--instance-name", "y"}, id_or_name, 2},
      {{"service-binding-create", "a", "app", "Writer", "-p", "{bad"}, bad_json, 1},
  };
  WriteConfiguration();
  LogOut();
  for (const Case& c : cases) {
    // Some commands appear in several rows, so the last word is added to tell them apart.
    SCOPED_TRACE(c.words[0] + " " + c.words.back());
    ZtResult result = Zt(c.words);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_TRUE(result.out.starts_with(c.begins)) << result.out;
    EXPECT_EQ(result.out.find("Not logged in"), std::string::npos) << result.out;
  }
  // Nothing clears the record in this test, so one check after the loop covers all the cases.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::resource::testing
