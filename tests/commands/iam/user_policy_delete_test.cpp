/*
 * Takes the delete command through a refusal, an unusable answer, a confirmation and a forced run.
 * The cases share one store and one request log, so they must run in the order given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/iam/policy_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(UserPolicyTest, DeletesAfterAYesOrWithForce) {
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    // A running total over the cases so far, not a count for one case: 0, 0, 1, 2.
    std::size_t deletes;
  } cases[] = {
      {{"user-policy-delete", "ann@example.com", "p-1"},
       "n\n",
       0,
       "Do you really want to remove policy p-1 under current account for user "
       "ann@example.com?(Y/N)> n\n"
       "Delete cancelled\n",
       0},
      {{"user-policy-delete", "ann@example.com", "p-1"},
       "maybe\n",
       1,
       "Do you really want to remove policy p-1 under current account for user "
       "ann@example.com?(Y/N)> maybe\n"
       "FAILED\n"
       "input must be 'y', 'n', 'yes' or 'no'\n"
       "\n",
       0},
      {{"user-policy-delete", "ann@example.com", "p-1"},
       "yes\n",
       0,
       "Do you really want to remove policy p-1 under current account for user "
       "ann@example.com?(Y/N)> yes\n"
       "Deleting policy p-1 under current account for user ann@example.com as user@example.com...\n"
       "OK\n"
       "Policy p-1 was successfully deleted\n",
       1},
      {{"user-policy-delete", "ann@example.com", "p-2", "-f"},
       "",
       0,
       "Deleting policy p-2 under current account for user ann@example.com as user@example.com...\n"
       "OK\n"
       "Policy p-2 was successfully deleted\n",
       2},
  };
  // Both policies are added once, before the loop; p-1 has to survive the first two cases for the
  // third to delete it.
  store_.Add(UserPolicies(), FullPolicy("p-1"));
  store_.Add(UserPolicies(), FullPolicy("p-2"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // Declining exits with 0, while an unknown word fails at once without a second prompt. With -f
    // no prompt appears, so the empty input does no harm.
    auto deleted = Zt(c.words, c.input);
    EXPECT_EQ(deleted.exit_code, c.exit_code) << deleted.err;
    EXPECT_EQ(deleted.out, c.out);
    EXPECT_EQ(Requests("DELETE").size(), c.deletes);
  }
  EXPECT_TRUE(store_.Policies(UserPolicies()).empty());
}

}  // namespace
}  // namespace zt::commands::iam::testing
