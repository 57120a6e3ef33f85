/*
 * Runs the key deletion through a table of command words and typed answers, comparing the whole
 * console text, the exit code and the number of DELETE requests. The request count shows whether a
 * key was really deleted, whatever the text claims.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/api_key_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(APIKeyCommandsTest, DeletesOnlyAfterAYesUnlessForced) {
  // For "dup" the first typed line, 2, picks k-3 from the two keys of that name and the second
  // confirms it. Declining is a success with exit code 0, whereas an unknown answer fails with 1.
  // Names match by case, so "CI" does not find "ci".
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    bool deleted;
  } cases[] = {
      {{"api-key-delete", "dup"},
       "2\nyes\n",
       0,
       "Deleting API key dup as user@example.com...\n" + std::string(kChoice) +
           "2\nReally delete the API key dup (k-3)?> yes\nOK\nAPI key dup was deleted\n",
       true},
      {{"api-key-delete", "ci"},
       "no\n",
       0,
       "Deleting API key ci as user@example.com...\n"
       "Really delete the API key ci (k-1)?> no\nDelete cancelled\n",
       false},
      {{"api-key-delete", "ci"},
       "sure\n",
       1,
       "Deleting API key ci as user@example.com...\n"
       "Really delete the API key ci (k-1)?> sure\nFAILED\ninput must be 'y', 'n', 'yes' or "
       "'no'\n\n",
       false},
      {{"api-key-delete", "ci", "-f"},
       "",
       0,
       "Deleting API key ci as user@example.com...\nOK\nAPI key ci was deleted\n",
       true},
      {{"api-key-delete", "CI", "-f"},
       "",
       1,
       "Deleting API key CI as user@example.com...\nFAILED\nAPI key CI was not found\n\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.input);
    // Without this, the DELETE of an earlier case would be counted again below.
    platform_.ClearRequests();
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(Requests("DELETE").size(), c.deleted ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zt::commands::iam::testing
