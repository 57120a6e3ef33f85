// The help of the account namespace and of the hidden old names in "iam", through the built zt.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/zt_runner.h"

namespace zt::commands::account {
namespace {

// The account commands in the order of the core command table.
const std::vector<std::string> kAccountCommands = {
    "orgs",         "org",         "org-create",     "org-replicate",    "org-rename",
    "spaces",       "space",       "space-create",   "space-rename",     "space-delete",
    "org-users",    "org-roles",   "org-role-set",   "org-role-unset",   "org-user-remove",
    "org-user-add", "space-users", "space-role-set", "space-role-unset", "space-roles",
    "users",        "user-invite", "user-reinvite",  "user-delete",      "org-account",
    "list"};

// The hidden old names in "iam" of account commands.
const std::vector<std::string> kIAMAliases = {"orgs",
                                              "org",
                                              "org-create",
                                              "org-replicate",
                                              "org-rename",
                                              "spaces",
                                              "space",
                                              "space-create",
                                              "space-rename",
                                              "space-delete",
                                              "org-users",
                                              "org-roles",
                                              "org-role-set",
                                              "org-role-unset",
                                              "org-user-remove",
                                              "org-user-add",
                                              "space-users",
                                              "space-role-set",
                                              "space-role-unset",
                                              "space-roles",
                                              "account-users",
                                              "account-user-invite",
                                              "account-user-reinvite",
                                              "account-user-delete",
                                              "org-account",
                                              "accounts"};

// The first word of every line of the COMMANDS section, "help" left out.
std::vector<std::string> ListedCommands(const std::string& help) {
  // Stays empty when there is no COMMANDS section, which a caller checking for absent names has to
  // rule out first.
  std::vector<std::string> names;
  std::istringstream lines(help);
  std::string line;
  bool in_commands = false;
  while (std::getline(lines, line)) {
    // The heading must be the whole line; everything above it, such as the usage, is skipped.
    if (line == "COMMANDS:") {
      in_commands = true;
      continue;
    }
    if (!in_commands) continue;
    std::istringstream words(line);
    std::string first;
    // A line without a word ends the section, so later sections add nothing. Of a line like "
    // orgs   ..." only "orgs" is kept.
    if (!(words >> first)) break;
    if (first != "help") names.push_back(first);
  }
  return names;
}

// GoogleTest builds a new fixture object for each test, so every test has a runner_ of its own,
// while the runs inside one test share it.
class AccountHelpTest : public ::testing::Test {
 protected:
  zt::testing::ZtRunner runner_;
};

// Comparing whole vectors checks order and completeness at once: a command that is added, dropped
// or moved in the table fails here until kAccountCommands is changed in the same place.
TEST_F(AccountHelpTest, TheNamespaceListsItsCommandsInTableOrder) {
  auto help = runner_.Run({"help", "account"});
  ASSERT_EQ(help.exit_code, 0) << help.err;
  EXPECT_EQ(ListedCommands(help.out), kAccountCommands) << help.out;
}

// Checks the two sides of a hidden name: it is missing from the listing of "iam", yet asking for
// its own help works and shows "zt iam" in the usage.
TEST_F(AccountHelpTest, TheOldNamesAreHiddenFromIAMsHelpButNameIAMInTheirOwn) {
  auto help = runner_.Run({"help", "iam"});
  ASSERT_EQ(help.exit_code, 0) << help.err;
  std::vector<std::string> listed = ListedCommands(help.out);
  // Without this the loop below would pass on an empty list, for instance if the heading changed
  // and ListedCommands found no section.
  ASSERT_FALSE(listed.empty()) << help.out;
  for (const std::string& alias : kIAMAliases) {
    // find returns end() when the name is absent. Whole names are compared, so a listed command
    // that merely contains an alias does not count.
    EXPECT_EQ(std::find(listed.begin(), listed.end(), alias), listed.end()) << alias;
  }

  auto own = runner_.Run({"iam", "account-user-delete", "-h"});
  EXPECT_EQ(own.exit_code, 0) << own.err;
  // Compared in full, blank lines included, so a change to the wording, the option order or the
  // alignment shows up here.
  EXPECT_EQ(own.out,
            "NAME:\n"
            "   account-user-delete - Delete a user from an account(account owner only)\n\n"
            "USAGE:\n"
            "   zt iam account-user-delete USER_ID [-c ACCOUNT_ID] [-f]\n\n"
            "OPTIONS:\n"
            "   -c value  Account ID. If not specified, default to current account.\n"
            "   -f        Force deletion without confirmation\n\n");
  // Old names of every kind: a renamed one, and a Cloud Foundry wrapper under its own name.
  auto accounts = runner_.Run({"iam", "accounts", "-h"});
  // The line break directly after the name is part of the search: the usage line must end there,
  // with no arguments or options.
  EXPECT_NE(accounts.out.find("USAGE:\n   zt iam accounts\n"), std::string::npos) << accounts.out;
  auto space_create = runner_.Run({"iam", "space-create", "-h"});
  EXPECT_EQ(space_create.exit_code, 0) << space_create.err;
  // Only the start of the usage line is fixed; the options after SPACE_NAME are left open.
  EXPECT_NE(space_create.out.find("USAGE:\n   zt iam space-create SPACE_NAME"), std::string::npos)
      << space_create.out;
}

// The space-role commands share their roles' list, translated, below their own command line;
// the old name in "iam" keeps its own.
TEST_F(AccountHelpTest, TheSpaceRoleCommandsShowTheirLineAndTheRolesInTheLocale) {
  // Starts with the line break that ends the usage line and a blank line, so it can be appended
  // directly to the command line in the cases.
  const std::string english =
      "\n\nROLES:\n"
      "   SpaceManager - Invite and manage users, and enable features for a given space\n"
      "   SpaceDeveloper - Create and manage apps and services, and see logs and reports\n"
      "   SpaceAuditor - View logs, reports, and settings on this space\n\n";
  // Only the heading and the descriptions are translated. The role names stay as they are, because
  // they are the words a user has to type.
  const std::string german =
      "\n\nROLLEN:\n"
      "   SpaceManager - Benutzer einladen und verwalten sowie Funktionen für einen Bereich "
      "aktivieren\n"
      "   SpaceDeveloper - Apps und Services erstellen und verwalten sowie Protokolle und "
      "Berichte anzeigen\n"
      "   SpaceAuditor - Protokolle, Berichte und Einstellungen dieses Bereichs anzeigen\n\n";
  struct Case {
    std::vector<std::string> words;
    std::string locale;
    std::string ends;
  };
  // The German case has to come last: "config --locale" is a run of its own whose setting lasts
  // into later runs of the same runner_, so an English case after it would get German text.
  const Case cases[] = {
      {{"account", "space-role-set", "-h"},
       "",
       "zt account space-role-set USER_NAME ORG SPACE ROLE" + english},
      {{"account", "space-role-unset", "-h"},
       "",
       "zt account space-role-unset USER_NAME ORG SPACE ROLE" + english},
      {{"iam", "space-role-unset", "-h"},
       "",
       "zt iam space-role-unset USER_NAME ORG SPACE ROLE" + english},
      {{"account", "space-role-set", "-h"},
       "de_DE",
       "zt account space-role-set USER_NAME ORG SPACE ROLE" + german},
  };
  for (const Case& c : cases) {
    // The locale is part of the trace because the first and last cases have the same words and
    // would otherwise look alike in a failure.
    SCOPED_TRACE(c.words[0] + " " + c.words[1] + " " + c.locale);
    // An empty locale runs no config command and leaves the runner at its default. A failed
    // setting stops the test, since the help after it would be in the wrong language.
    if (!c.locale.empty()) {
      ASSERT_EQ(runner_.Run({"config", "--locale", c.locale}).exit_code, 0);
    }
    auto help = runner_.Run(c.words);
    EXPECT_EQ(help.exit_code, 0) << help.err;
    // Checks the end only, so the text above the usage line is free to differ, but nothing may
    // follow the list of roles.
    EXPECT_TRUE(help.out.ends_with(c.ends)) << help.out;
  }
}

}  // namespace
}  // namespace zt::commands::account
