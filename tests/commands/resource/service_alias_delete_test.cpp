/*
 * Feeds service-alias-delete a table of answers and compares the whole output and the number of
 * DELETE requests. A cancelled removal still exits with 0, so the request count is what tells it
 * from a real one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_alias_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceAliasesTest, DeletesOnlyAfterAYesAndTakesNoOrNoInputAsCancelled) {
  // The wildcard answers for any alias ID, while the check below counts a-1 alone. Deleting a-3,
  // spelled exactly "myalias" but in space-2, would therefore show up as a wrong count.
  platform_.Route("DELETE", "/v1/resource_aliases/*", FakeResponse{204, ""});
  const std::string question = "\nDo you really want to remove service alias 'myalias'? [y/N]> ";
  const std::string cancelled = "The operation was cancelled by user.\n";
  const std::string removed = "OK\nService alias myalias was successfully removed.\n";
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    std::string out;
    std::size_t deletes;
  } cases[] = {
      {{}, "yes\n", question + "yes\n" + removed, 1},
      {{}, "\n", question + "\n" + cancelled, 0},
      {{},
       "maybe\nn\n",
       question + "maybe\nPlease enter 'y', 'n', 'yes' or 'no'.\n" + question.substr(1) + "n\n" +
           cancelled,
       0},
      {{}, "", question + cancelled, 0},
      {{"-f"}, "", removed, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    platform_.ClearRequests();
    std::vector<std::string> words{"service-alias-delete", "myalias"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words, c.input);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, c.out);
    auto deletes = Requests("DELETE", "/v1/resource_aliases/a-1");
    EXPECT_EQ(deletes.size(), c.deletes);
    // The count check above does not stop the test, so an empty list must be kept away from
    // deletes[0].
    if (!deletes.empty()) {
      EXPECT_EQ(deletes[0].query, "");
    }
  }
}

}  // namespace
}  // namespace zt::commands::resource::testing
