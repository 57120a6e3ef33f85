// The app, service, network and cf pass-through commands end to end: a copy of the built zt
// with the fake recorder as the Cloud Foundry tool beside it, checking the words the tool got.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/app/app_fixture.h"

namespace zt::commands::app {
namespace {

namespace fs = std::filesystem;
using testing::Target;
using zt::testing::ZtResult;

// Adds nothing to the base; googletest takes the suite's name from the fixture class, so this
// gives the tests here a name of their own.
class PassThroughTest : public testing::InstalledZtTest {};

// One row of the table: the namespace and command typed are replaced by the tool's own command,
// and the words after them are kept as they are.
struct HandOff {
  std::vector<std::string> typed;  // after "zt"
  std::vector<std::string> tool;   // what the tool is handed
};

TEST_F(PassThroughTest, EveryPassThroughCommandHandsTheToolItsCommandAndTheTypedWords) {
  // A targeted space is the deepest level, so no row can fail for want of a login, an org or a
  // space.
  SetTarget(Target::kSpace);
  // app push checks that the manifest exists before it starts the tool, so the first row needs a
  // real file.
  const std::string manifest = dir_.Path("manifest.yml");
  dir_.Write("manifest.yml", "applications: []\n");
  // As an example, "app instance-restart a 0" becomes "restart-app-instance a 0". Flags must keep
  // their place too: in "app delete -f my-app -r" the name stays between the two flags, so the
  // words may not be rebuilt from parsed values.
  const HandOff cases[] = {
      {{"app", "push", "my-app", "-f", manifest, "-i", "2"},
       {"push", "my-app", "-f", manifest, "-i", "2"}},
      {{"app", "push"}, {"push"}},
      {{"app", "list"}, {"apps"}},
      {{"app", "show", "my-app", "--guid"}, {"app", "my-app", "--guid"}},
      {{"app", "scale", "my-app", "-i", "many", "-f"}, {"scale", "my-app", "-i", "many", "-f"}},
      {{"app", "delete", "-f", "my-app", "-r"}, {"delete", "-f", "my-app", "-r"}},
      {{"app", "rename", "a", "b"}, {"rename", "a", "b"}},
      {{"app", "start", "a"}, {"start", "a"}},
      {{"app", "stop", "a"}, {"stop", "a"}},
      {{"app", "restart", "a"}, {"restart", "a"}},
      {{"app", "restage", "a"}, {"restage", "a"}},
      {{"app", "instance-restart", "a", "0"}, {"restart-app-instance", "a", "0"}},
      {{"app", "events", "a"}, {"events", "a"}},
      {{"app", "files", "a", "logs/", "-i", "1"}, {"files", "a", "logs/", "-i", "1"}},
      {{"app", "logs", "a", "--recent"}, {"logs", "a", "--recent"}},
      {{"app", "env", "a"}, {"env", "a"}},
      {{"app", "env-set", "a", "GREETING", "hello world"},
       {"set-env", "a", "GREETING", "hello world"}},
      {{"app", "env-unset", "a", "GREETING"}, {"unset-env", "a", "GREETING"}},
      {{"app", "stacks"}, {"stacks"}},
      {{"app", "stack-show", "base", "--guid"}, {"stack", "base", "--guid"}},
      {{"app", "manifest-create", "a", "-p", "out.yml"},
       {"create-app-manifest", "a", "-p", "out.yml"}},
      {{"app", "routes", "--orglevel"}, {"routes", "--orglevel"}},
      {{"app", "route-check", "www", "example.com"}, {"check-route", "www", "example.com"}},
      {{"app", "route-create", "dev", "example.com", "-n", "www"},
       {"create-route", "dev", "example.com", "-n", "www"}},
      {{"app", "route-delete", "example.com", "-n", "www", "-f"},
       {"delete-route", "example.com", "-n", "www", "-f"}},
      {{"app", "orphaned-routes-delete", "-f"}, {"delete-orphaned-routes", "-f"}},
      {{"app", "domains"}, {"domains"}},
      {{"app", "domain-create", "org", "example.com"}, {"create-domain", "org", "example.com"}},
      {{"app", "domain-delete", "example.com", "-f"}, {"delete-domain", "example.com", "-f"}},
      {{"app", "shared-domain-create", "example.com"}, {"create-shared-domain", "example.com"}},
      {{"app", "shared-domain-delete", "example.com"}, {"delete-shared-domain", "example.com"}},
      {{"service", "offerings"}, {"marketplace"}},
      {{"service", "list"}, {"services"}},
      {{"service", "show", "db", "--guid"}, {"service", "db", "--guid"}},
      {{"service", "create", "sql", "small", "db", "-c", "{\"a\":1}", "-t", "x,y"},
       {"create-service", "sql", "small", "db", "-c", "{\"a\":1}", "-t", "x,y"}},
      {{"service", "update", "db", "-p", "large"}, {"update-service", "db", "-p", "large"}},
      {{"service", "delete", "db", "-f"}, {"delete-service", "db", "-f"}},
      {{"service", "rename", "db", "db2"}, {"rename-service", "db", "db2"}},
      {{"service", "bind", "a", "db", "-c", "@p.json"},
       {"bind-service", "a", "db", "-c", "@p.json"}},
      {{"service", "unbind", "a", "db"}, {"unbind-service", "a", "db"}},
      {{"service", "key-create", "db", "k"}, {"create-service-key", "db", "k"}},
      {{"service", "key-delete", "db", "k", "-f"}, {"delete-service-key", "db", "k", "-f"}},
      {{"service", "keys", "db"}, {"service-keys", "db"}},
      {{"service", "key-show", "db", "k", "--guid"}, {"service-key", "db", "k", "--guid"}},
      {{"service", "user-provided-create", "ups", "-p", "{}", "-l", "syslog://x"},
       {"create-user-provided-service", "ups", "-p", "{}", "-l", "syslog://x"}},
      {{"service", "user-provided-update", "ups", "-l", "syslog://y"},
       {"update-user-provided-service", "ups", "-l", "syslog://y"}},
      // The hidden old names run new wrappers of the same commands.
      {{"network", "route-create", "dev", "my-domain", "-n", "www"},
       {"create-route", "dev", "my-domain", "-n", "www"}},
      {{"network", "routes"}, {"routes"}},
      {{"network", "route-check", "www", "d"}, {"check-route", "www", "d"}},
      {{"network", "route-delete", "d", "-n", "www", "-f"},
       {"delete-route", "d", "-n", "www", "-f"}},
      {{"network", "orphaned-routes-delete"}, {"delete-orphaned-routes"}},
      {{"network", "domains"}, {"domains"}},
      {{"network", "domain-create", "org", "d"}, {"create-domain", "org", "d"}},
      {{"network", "domain-delete", "d"}, {"delete-domain", "d"}},
      {{"network", "shared-domain-create", "d"}, {"create-shared-domain", "d"}},
      {{"network", "shared-domain-delete", "d", "-f"}, {"delete-shared-domain", "d", "-f"}},
      // The cf namespace compares its refused words exactly.
      {{"cf", "Login"}, {"Login"}},
      {{"cf", "apps", "target"}, {"apps", "target"}},
  };
  // The record file is not cleared between rows, so the expected number of starts grows by one
  // with each row.
  std::size_t runs = 0;
  for (const HandOff& c : cases) {
    std::string typed;
    for (const auto& word : c.typed) typed += " " + word;
    SCOPED_TRACE("zt" + typed);
    ZtResult result = Zt(c.typed);
    // An ASSERT ends the test here, because after a failed run the count of starts would be wrong
    // for all the later rows.
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    std::string words;
    // The message joins the words with single spaces and no quotes, so "hello world" looks like
    // two words in it. It cannot show where one argument ends; the comparison with the recorded
    // words below can.
    for (const auto& word : c.tool) words += (words.empty() ? "" : " ") + word;
    EXPECT_NE(result.out.find("Invoking 'cf " + words + "'..."), std::string::npos) << result.out;
    auto tool_runs = ToolRuns();
    // A size one higher than before means that the tool was started exactly once for this row.
    ASSERT_EQ(tool_runs.size(), ++runs);
    // Both sides are JSON arrays of strings, so number, order and borders of the words must all
    // match.
    EXPECT_EQ(tool_runs.back(), nlohmann::json(c.tool));
  }
}

TEST_F(PassThroughTest, ARequirementFailsBeforeTheToolStarts) {
  struct Case {
    Target target;
    std::vector<std::string> typed;
    bool runs;
  };
  // The rows come in pairs around the level a command needs: stacks fails with an endpoint alone
  // and runs after login, domains needs an org, list needs a space. domain-create is given its org
  // as an argument and so needs just the login, while routes needs a space even with --orglevel.
  const Case cases[] = {
      {Target::kNone, {"app", "stacks"}, false},
      {Target::kEndpoint, {"app", "stacks"}, false},
      {Target::kLoggedIn, {"app", "stacks"}, true},
      {Target::kLoggedIn, {"app", "domain-create", "o", "d"}, true},
      {Target::kLoggedIn, {"app", "domains"}, false},
      {Target::kOrg, {"app", "domains"}, true},
      {Target::kOrg, {"network", "domains"}, true},
      {Target::kOrg, {"app", "list"}, false},
      {Target::kOrg, {"app", "routes", "--orglevel"}, false},
      {Target::kSpace, {"app", "list"}, true},
  };
  for (const Case& c : cases) {
    // The enum has no printable form, so the trace shows its position: 0 is kNone and 4 is kSpace.
    SCOPED_TRACE(c.typed[1] + " at target level " + std::to_string(static_cast<int>(c.target)));
    // SetTarget only adds fields and never takes any away, so each row starts from an empty
    // directory. Otherwise what an earlier row stored could satisfy a requirement that this row
    // expects to fail.
    fs::remove_all(zt_.config_dir());
    // With the old record gone, the count below belongs to this row alone: 1 if the tool started,
    // 0 if not.
    fs::remove(record_file());
    SetTarget(c.target);
    ZtResult result = Zt(c.typed);
    EXPECT_EQ(result.exit_code, c.runs ? 0 : 1) << result.out << result.err;
    EXPECT_EQ(ToolRuns().size(), c.runs ? 1u : 0u);
    if (!c.runs) {
      EXPECT_NE(result.out.find("FAILED"), std::string::npos) << result.out;
    }
  }
}

TEST_F(PassThroughTest, AWrongUsageShowsTheTypedCommandsHelpAndStartsNothing) {
  // The session is complete, so a refusal here can come from the typed words only and not from a
  // missing target.
  SetTarget(Target::kSpace);
  struct Case {
    std::vector<std::string> typed;
    std::string help;  // a line of the help shown
  };
  // Too many words, too few words and a manifest path that does not exist all end the same way.
  // The expected text is a part of the help under the namespace that was typed, so "network
  // routes" must not show the help of "app routes".
  const Case cases[] = {
      {{"app", "files", "a", "b", "c"}, "app files APP_NAME [PATH] [-i INSTANCE]"},
      {{"app", "files"}, "app files APP_NAME"},
      {{"app", "push", "a", "b"}, "Push multiple apps with a manifest:"},
      {{"app", "push", "-f", "missing.yml"}, "app push [-f MANIFEST_PATH]"},
      {{"app", "env-set", "a", "NAME"}, "app env-set APP_NAME ENV_VAR_NAME ENV_VAR_VALUE"},
      {{"network", "routes", "extra"}, "network routes [--orglevel]"},
      {{"service", "keys"}, "service keys SERVICE_INSTANCE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed[0] + " " + c.typed[1]);
    ZtResult result = Zt(c.typed);
    EXPECT_EQ(result.exit_code, 2) << result.out << result.err;
    EXPECT_NE(result.out.find("Incorrect Usage."), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(c.help), std::string::npos) << result.out;
    // The record is not cleared between rows, so one start in an earlier row would make this fail
    // in the later ones as well.
    EXPECT_TRUE(ToolRuns().empty());
  }
  // The loop checks the help for this command; this run checks that the reason is given too,
  // followed by an empty line.
  ZtResult missing = Zt({"app", "push", "-f", "missing.yml"});
  EXPECT_NE(missing.out.find("The manifest file 'missing.yml' does not exist.\n\n"),
            std::string::npos)
      << missing.out;
}

TEST_F(PassThroughTest, FlagKindsDecideWhatTheParserRefuses) {
  SetTarget(Target::kSpace);
  struct Case {
    std::vector<std::string> typed;
    bool refused;
  };
  // The same value can be refused by one command and handed on by another: "-i x" stops files, but
  // scale passes it to the tool, as the table above does with "-i many". An unknown flag, such as
  // -r for route-delete, is refused as well.
  const Case cases[] = {
      {{"app", "files", "a", "-i", "x"}, true},
      {{"app", "push", "-t", "soon"}, true},
      {{"app", "scale", "a", "-i", "x"}, false},
      {{"app", "push", "-f", "."}, false},  // an existing directory is a manifest path
      {{"network", "route-delete", "d", "-r"}, true},
  };
  std::size_t runs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed[1] + " " + c.typed.back());
    ZtResult result = Zt(c.typed);
    if (c.refused) {
      // Any code but 0 will do here; what matters is that the words were refused and the tool
      // stayed unused.
      EXPECT_NE(result.exit_code, 0) << result.out;
    } else {
      EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
      ++runs;
    }
    // Checked for both kinds of row: a refused one must leave the count as it was, an accepted one
    // must raise it by one.
    EXPECT_EQ(ToolRuns().size(), runs);
  }
}

TEST_F(PassThroughTest, TheToolsExitCodeEndsAPassThroughAndTheCfNamespaceEndsWithOne) {
  SetTarget(Target::kSpace);
  // The fake tool now ends with 3, a value that differs from zt's own codes 1 and 2, so a
  // passed-on code can be told from one that zt chose.
  zt_.SetEnv("FAKE_EXIT_CODE", "3");
  EXPECT_EQ(Zt({"app", "list"}).exit_code, 3);
  // The tool fails with 3 here too, but the cf namespace turns this into 1.
  EXPECT_EQ(Zt({"cf", "push", "my-app"}).exit_code, 1);
  // Both runs did start the tool, so neither exit code comes from a refusal beforehand.
  EXPECT_EQ(ToolRuns().size(), 2u);
}

// No target is set in this test, so the refusal has to come without any stored session.
TEST_F(PassThroughTest, TheCfNamespaceRefusesTheToolsOwnSessionCommands) {
  struct Case {
    std::vector<std::string> typed;
    std::string message;
  };
  // The second word alone decides: further words such as --sso or "-o my-org" change nothing.
  // Since it is compared exactly, "cf Login" in the table above does reach the tool.
  const Case cases[] = {
      {{"cf", "api"}, "Use 'zt api' to set or view target API endpoint."},
      {{"cf", "login", "--sso"}, "Use 'zt login' to log user in."},
      {{"cf", "logout"}, "Use 'zt logout' to log user out."},
      {{"cf", "target", "-o", "my-org"}, "Use 'zt target' to set or view target org or space."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed[1]);
    ZtResult result = Zt(c.typed);
    EXPECT_EQ(result.exit_code, 1);
    // The message must directly follow the FAILED line, but the output may go on after it.
    EXPECT_NE(result.out.find("FAILED\n" + c.message), std::string::npos) << result.out;
  }
  EXPECT_TRUE(ToolRuns().empty());
}

TEST_F(PassThroughTest, NetworkCommandsAreHiddenButShowTheirRewrittenHelp) {
  // Help needs no session, so this test sets no target.
  ZtResult listing = Zt({"network", "-h"});
  EXPECT_EQ(listing.out.find("route-create"), std::string::npos) << listing.out;

  ZtResult help = Zt({"network", "route-create", "-h"});
  EXPECT_EQ(help.exit_code, 0) << help.out;
  EXPECT_NE(help.out.find("zt network route-create SPACE DOMAIN [-n HOST_NAME]"), std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find("Create a URL route in a space for later use"), std::string::npos);
  // The description is the one for the app command, so the usage must have its namespace replaced.
  // Finding the old name anywhere would mean that a line was missed.
  EXPECT_EQ(help.out.find("app route-create"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace zt::commands::app
