/*
 * Runs service-id-delete through its questions: which service ID when a name is shared, then
 * whether to delete it. Each case feeds the answers as input and checks the exit code, the full
 * dialogue and the DELETE sent, if one is. With -f neither question is asked, so a shared name is
 * an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_id_fixture.h"

namespace zt::commands::iam::testing {
namespace {

// The dialogue up to the first prompt, which stays open because the answer is echoed right after
// it.
constexpr const char* kChoice =
    "Deleting service ID twin as user@example.com..\n"
    "\n"
    "Multiple service IDs found. Please select one:\n"
    "Index   UUID   Name   Description   Created At              Last Updated   \n"
    "1       s-2    twin                 2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "2       s-3    twin   second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "\n"
    "Enter a number [1..2]:> ";

TEST_F(ServiceIDCommandsTest, DeletesOnlyTheChosenServiceIDAfterAYes) {
  // In the first case 0 and 3 fall outside 1..2 and x is no number, so each is refused and only
  // the prompt returns, not the table; 2 then picks s-3 and y confirms. An answer of n exits with
  // 0, an unknown word with 1 and no second try.
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    // Path of the single DELETE expected, or empty when none may be sent.
    std::string deleted;
  } cases[] = {
      {{"service-id-delete", "twin"},
       "0\n3\nx\n2\ny\n",
       0,
       std::string(kChoice) +
           "0\nIncorrect input. The index must be between 1 and 2. Please try again.\n"
           "Enter a number [1..2]:> 3\nIncorrect input. The index must be between 1 and 2. "
           "Please try again.\nEnter a number [1..2]:> x\nIncorrect input. The index must be "
           "between 1 and 2. Please try again.\nEnter a number [1..2]:> 2\n"
           "Really delete the service ID twin (s-3)?> y\nOK\nService ID twin is deleted\n",
       "/serviceids/s-3"},
      {{"service-id-delete", "twin"},
       "1\nn\n",
       0,
       std::string(kChoice) + "1\nReally delete the service ID twin (s-2)?> n\nDelete cancelled\n",
       ""},
      {{"service-id-delete", "robot"},
       "perhaps\n",
       1,
       "Deleting service ID robot as user@example.com..\n"
       "Really delete the service ID robot (s-1)?> perhaps\nFAILED\n"
       "input must be 'y', 'n', 'yes' or 'no'\n\n",
       ""},
      {{"service-id-delete", "twin", "-f"},
       "",
       1,
       "Deleting service ID twin as user@example.com..\nFAILED\n"
       "Multiple service IDs found for service name twin\n\n",
       ""},
      {{"service-id-delete", "robot", "-f"},
       "",
       0,
       "Deleting service ID robot as user@example.com..\nOK\nService ID robot is deleted\n",
       "/serviceids/s-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.input);
    platform_.ClearRequests();
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_EQ(result.out, c.out);
    auto deletes = Requests("DELETE");
    ASSERT_EQ(deletes.size(), c.deleted.empty() ? 0u : 1u);
    if (!c.deleted.empty()) {
      EXPECT_EQ(deletes[0].path, c.deleted);
    }
  }
  platform_.ClearRequests();
  // Input that ends before an answer fails the command instead of repeating the prompt.
  auto closed = Zt({"service-id-delete", "twin"}, "");
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_EQ(closed.out.rfind(std::string(kChoice) + "FAILED\nCould not read from input: ", 0), 0u)
      << closed.out;
  EXPECT_TRUE(Requests("DELETE").empty());
}

}  // namespace
}  // namespace zt::commands::iam::testing
