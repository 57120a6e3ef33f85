// "target": account switches and the choice among resource groups of one name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/root/login_target_fixture.h"

namespace zt::commands::root::testing {
namespace {

// Targeting the account the token already belongs to must not ask for a new token, while targeting
// another one must send a single refresh. In both cases the resource group stored afterwards goes
// with the chosen account: group-1 for account-1, group-2 for account-2.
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
    LogInWithKey();
    ZtResult result = Zt({"target", "-c", c.account});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find(c.announced), std::string::npos) << result.out;
    std::size_t refreshes = 0;
    for (const auto& request : platform_.RequestsTo("POST", "/identity/token")) {
      // Counts by grant type, since the same path may also be asked for tokens under other grants,
      // which are no sign of a switch.
      refreshes += request.FormField("grant_type") == "refresh_token" ? 1 : 0;
    }
    EXPECT_EQ(refreshes, c.relinked ? 1u : 0u);
    auto stored = Stored();
    EXPECT_EQ(stored->Account().GUID, c.account);
    EXPECT_EQ(stored->ResourceGroup().GUID, c.group);
  }
}

// A failed account step does more than report the error: the stored session no longer counts as
// logged in, so the earlier session is not kept as a fallback.
TEST_F(TargetChoiceTest, UnknownAccountLogsOut) {
  LogInWithKey();
  ZtResult result = Zt({"target", "-c", "nope"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("FAILED\nCould not target account.\n"), std::string::npos)
      << result.out;
  EXPECT_FALSE(Stored()->IsLoggedIn());
}

TEST_F(TargetChoiceTest, GroupsOfOneNameAreChosenByNumber) {
  // Name and account are the same for every group built here, so the id and the creation date are
  // what the menu can tell them apart by.
  auto group = [](const std::string& id, const std::string& created) {
    return nlohmann::ordered_json{{"id", id},        {"account_id", "account-1"},
                                  {"name", "dup"},   {"state", "ACTIVE"},
                                  {"quota_id", "q"}, {"created_at", created}}
        .dump();
  };
  struct Case {
    const char* name;
    const char* answer;
    const char* group;
  };
  // The answer 2 picks the second line of the menu, g-b; an empty line picks none, and the command
  // still succeeds with no group stored.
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
    EXPECT_EQ(Stored()->ResourceGroup().GUID, c.group);
  }
}
}  // namespace
}  // namespace zt::commands::root::testing
