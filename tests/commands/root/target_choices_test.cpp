// "target": account switches, groups of one name and the interactive organisation and space
// choices in each of their count branches.
#include <gtest/gtest.h>

#include "commands/root/login_target_support.h"

namespace zt::commands::root::testing {
namespace {

// Gives the tests two kinds of session, with an account and without one, plus numbered
// organisations and spaces to choose from. Both logins run the real command and then forget the
// requests it made, so what a test counts later comes from the command under test.
class TargetChoiceTest : public SessionTest {
 protected:
  void LogInWithKey() {
    ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", "my-api-key"});
    // A fatal failure here returns from this helper alone; the calling test carries on with the
    // failure recorded.
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    platform_.ClearRequests();
  }
  // Logged in over the UAA alone with no account: organisations are not checked for access.
  void LogInWithoutAccount() {
    ZtResult result = Zt({"login", "-a", Url("api"), "--no-iam", "-u", "user@example.com", "-p",
                          "secret-password"},
                         "\n");
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    // Guards the premise of the organisation test: with an account targeted, the invented
    // organisations could be refused for lack of access.
    ASSERT_FALSE(Stored()->HasAccount());
    platform_.ClearRequests();
  }
  // Numbering starts at 1 to match the menu, so answer 2 stands for o2, named org2. A count of 0
  // gives an empty list.
  static std::vector<std::string> Orgs(int count) {
    std::vector<std::string> orgs;
    for (int i = 1; i <= count; ++i) {
      orgs.push_back(Org("o" + std::to_string(i), "org" + std::to_string(i)));
    }
    return orgs;
  }
  static std::vector<std::string> SpacesOf(int count) {
    std::vector<std::string> spaces;
    for (int i = 1; i <= count; ++i) {
      spaces.push_back(Space("s" + std::to_string(i), "space" + std::to_string(i)));
    }
    return spaces;
  }
};

// Account-1 is the one the login's token was issued for, so its case expects 0 refreshes;
// account-2 expects 1, and its announcement also shows the linked id after the arrow.
TEST_F(TargetChoiceTest, AccountSwitchReissuesTheTokenOnlyForAnotherAccount) {
  struct Case {
    const char* name;
    const char* account;
    const char* announced;
    bool relinked;
    const char* group;
  };
  const Case cases[] = {
      {"the token's own account", "account-1", "Targeted account Main (account-1)\n", false,
       "group-1"},
      {"another account", "account-2", "Targeted account Other (account-2) <-> uvd-9\n", true,
       "group-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh login per case puts the session back to account-1 and clears the request log;
    // without it the second case would also count requests of the first.
    LogInWithKey();
    ZtResult result = Zt({"target", "-c", c.account});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find(c.announced), std::string::npos) << result.out;
    std::size_t refreshes = 0;
    for (const auto& request : platform_.RequestsTo("POST", "/identity/token")) {
      refreshes += request.FormField("grant_type") == "refresh_token" ? 1 : 0;
    }
    EXPECT_EQ(refreshes, c.relinked ? 1u : 0u);
    auto stored = Stored();
    EXPECT_EQ(stored->Account().GUID, c.account);
    EXPECT_EQ(stored->ResourceGroup().GUID, c.group);
  }
}

TEST_F(TargetChoiceTest, UnknownAccountLogsOut) {
  LogInWithKey();
  ZtResult result = Zt({"target", "-c", "nope"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("FAILED\nCould not target account.\n"), std::string::npos)
      << result.out;
  EXPECT_FALSE(Stored()->IsLoggedIn());
}

TEST_F(TargetChoiceTest, GroupsOfOneNameAreChosenByNumber) {
  auto group = [](const std::string& id, const std::string& created) {
    return nlohmann::ordered_json{{"id", id},           {"account_id", "account-1"},
                                  {"name", "dup"},      {"state", "ACTIVE"},
                                  {"quota_id", "q"},    {"created_at", created}}
        .dump();
  };
  struct Case {
    const char* name;
    const char* answer;
    const char* group;
  };
  const Case cases[] = {{"the second", "2\n", "g-b"}, {"none", "\n", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogInWithKey();
    routes::RouteResourceGroups(platform_, {group("g-a", "2024-01-01"), group("g-b", "2024-02-01"),
                                            group("g-c", "2024-03-01")});
    ZtResult result = Zt({"target", "-g", "dup"}, c.answer);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Multiple resource groups found with the name 'dup'.\nSelect one to "
                              "continue:\n1. ID: g-a, created at: 2024-01-01\n2. ID: g-b, created "
                              "at: 2024-02-01\n3. ID: g-c, created at: 2024-03-01\n"),
              std::string::npos)
        << result.out;
    // For the empty answer this expects an empty GUID: skipping the menu is not a failure and does
    // not fall back to the first entry.
    EXPECT_EQ(Stored()->ResourceGroup().GUID, c.group);
  }
}

TEST_F(TargetChoiceTest, OrganisationChoiceByCount) {
  // Requests below an organisation get an empty list, so the invented ids o1 to o60 need no routes
  // of their own.
  platform_.Route("GET", "/v2/organizations/*", FakeResponse{200, R"({"resources":[]})"});
  struct Case {
    const char* name;
    int count;
    const char* answer;
    const char* shown;
    const char* org;
  };
  // The count picks the branch: 0 reports and stores nothing, 1 is targeted without a question, 3
  // gives a numbered menu where the answer 2 means o2, and 60 asks for a name, so org55 gives o55.
  const Case cases[] = {
      {"none", 0, "", "No organizations were found.", ""},
      {"one", 1, "", "Targeted org org1", "o1"},
      {"three", 3, "2\n", "Select an organization (or press enter to skip):\n1. org1\n", "o2"},
      {"three, skipped", 3, "\n", "Select an organization (or press enter to skip):", ""},
      {"sixty", 60, "org55\n",
       "There are too many organizations to display, please type in the name.", "o55"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogInWithoutAccount();
    RouteOrgs(Orgs(c.count));
    platform_.ClearRequests();
    ZtResult result = Zt({"target", "--cf"}, c.answer);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find(c.shown), std::string::npos) << result.out;
    EXPECT_EQ(Stored()->OrganizationFields().GUID, c.org);
    if (c.count == 60) {
      // The listing stopped at 50: no second page was asked for the choice.
      std::size_t pages = 0;
      for (const auto& request : platform_.RequestsTo("GET", "/v2/organizations")) {
        pages += request.Query("page") == "2" ? 1 : 0;
      }
      EXPECT_EQ(pages, 0u);
    }
  }
}

TEST_F(TargetChoiceTest, SpaceChoiceByCount) {
  struct Case {
    const char* name;
    int count;
    const char* answer;
    const char* shown;
    const char* space;
  };
  // A single space is taken without input, three are chosen by number, and sixty by name: space7
  // leads to s7 even though no menu was printed.
  const Case cases[] = {
      {"none", 0, "", "No spaces were found.", ""},
      {"one", 1, "", "Targeted space space1", "s1"},
      {"three", 3, "3\n", "Select a space (or press enter to skip):\n1. space1\n", "s3"},
      {"sixty", 60, "space7\n", "There are too many spaces to display, please type in the name.",
       "s7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogInWithKey();
    // The spaces belong to org-1, the organisation that -o dev resolves to, so they are what the
    // space step lists.
    RouteSpaces("org-1", SpacesOf(c.count));
    ZtResult result = Zt({"target", "-o", "dev", "--cf"}, c.answer);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find(c.shown), std::string::npos) << result.out;
    // The organisation stays targeted in every case, also when it turns out to have no spaces.
    EXPECT_EQ(Stored()->OrganizationFields().GUID, "org-1");
    EXPECT_EQ(Stored()->SpaceFields().GUID, c.space);
  }
}

}  // namespace
}  // namespace zt::commands::root::testing
