/*
 * Checks zt service-api-key-delete, which finds the service ID by name, then the key among that
 * ID's keys, then asks for confirmation and sends the DELETE. A name that fits two items leads to
 * a numbered choice at either step, so the input lines are used up in that order. The expected
 * outputs are built from the two choice texts and the echoed answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_api_key_fixture.h"

namespace zt::commands::iam::testing {
namespace {

const std::string kServiceChoice =
    "\n"
    "Multiple service IDs found. Please select one:\n"
    "Index   UUID   Name   Description   Created At              Last Updated   \n"
    "1       s-2    twin                 2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "2       s-3    twin   second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "\n"
    "Enter a number [1..2]:> ";

// Followed by the prompt alone; the table is not printed again.
const std::string kIndexRefused =
    "Incorrect input. The index must be between 1 and 2. Please try again.\n";

TEST_F(ServiceAPIKeyCommandsTest, DeletesThroughBothChoicesThenAYes) {
  const std::string twin = "Deleting API key dup of service twin as user@example.com..\n";
  const std::string robot = "Deleting API key ci of service robot as user@example.com..\n";
  // In the first case 3 is out of range, 2 picks s-3, 1.5 is no whole number, 2 picks k-3 and yes
  // confirms. With -f a second key named dup is an error instead of a choice.
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    // Path of the one DELETE expected; empty when none may be sent.
    std::string deleted;
  } cases[] = {
      {{"service-api-key-delete", "dup", "twin"},
       "3\n2\n1.5\n2\nyes\n",
       0,
       twin + kServiceChoice + "3\n" + kIndexRefused + "Enter a number [1..2]:> 2\n" + kKeyChoice +
           "1.5\n" + kIndexRefused +
           "Enter a number [1..2]:> 2\n"
           "Really delete the service API key dup k-3?> yes\nOK\n"
           "Service API key dup k-3 is deleted\n",
       "/apikeys/k-3"},
      {{"service-api-key-delete", "ci", "robot"},
       "N\n",
       0,
       robot + "Really delete the service API key ci k-1?> N\nDelete cancelled\n",
       ""},
      {{"service-api-key-delete", "ci", "robot"},
       "si\n",
       1,
       robot + "Really delete the service API key ci k-1?> si\nFAILED\n"
               "input must be 'y', 'n', 'yes' or 'no'\n\n",
       ""},
      // -f skips the question, never the choice of the service ID.
      {{"service-api-key-delete", "dup", "twin", "-f"},
       "1\n",
       1,
       twin + kServiceChoice + "1\nFAILED\nMultiple service API keys found.\n\n",
       ""},
      {{"service-api-key-delete", "ci", "robot", "--force"},
       "",
       0,
       robot + "OK\nService API key ci k-1 is deleted\n",
       "/apikeys/k-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.input);
    platform_.ClearRequests();
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_EQ(result.out, c.out);
    auto deletes = Requests("DELETE");
    // Fatal on a mismatch, because deletes[0] is read below.
    ASSERT_EQ(deletes.size(), c.deleted.empty() ? 0u : 1u);
    if (!c.deleted.empty()) {
      EXPECT_EQ(deletes[0].path, c.deleted);
    }
  }
  // The chosen service ID's CRN is the owner the keys are asked of.
  platform_.ClearRequests();
  // The input ends after the service choice, so the key choice finds nothing to read.
  auto closed = Zt({"service-api-key-delete", "dup", "twin"}, "2\n");
  EXPECT_EQ(closed.exit_code, 1);
  // Compared as a prefix, as the reason after the colon is left open.
  EXPECT_EQ(
      closed.out.rfind(
          twin + kServiceChoice + "2\n" + kKeyChoice + "FAILED\nCould not read from input: ", 0),
      0u)
      << closed.out;
  EXPECT_EQ(KeysAskedOf(), ServiceIDCRN("s-3"));
  EXPECT_TRUE(Requests("DELETE").empty());
}

}  // namespace
}  // namespace zt::commands::iam::testing
