/*
 * Drives service-binding-delete through its confirmation question and compares the whole output
 * with the number of DELETE requests sent. Each case starts from a cleared request log, so its
 * count is its own. A last command shows that an alias without a binding fails before anything is
 * asked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "api/support/iam_service_fixture.h"
#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_binding_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceBindingsTest, DeletesOnlyAfterAYes) {
  const std::string progress = "Unbinding service alias myalias from app web in space dev...\n";
  const std::string question = "\nDo you really want to unbind 'web' from 'myalias'? [y/N]> ";
  const std::string cancelled = "The operation was cancelled by user.\n";
  const std::string removed = "OK\nService binding b-1 is deleted successfully\n";
  // A blank line counts as no, and so does the end of input; both still exit with 0. An unknown
  // answer repeats the question without its leading newline, hence substr(1).
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    std::string out;
    std::size_t deletes;
  } cases[] = {
      {{}, "y\n", progress + question + "y\n" + removed, 1},
      {{}, "\n", progress + question + "\n" + cancelled, 0},
      {{},
       "what\nno\n",
       progress + question + "what\nPlease enter 'y', 'n', 'yes' or 'no'.\n" + question.substr(1) +
           "no\n" + cancelled,
       0},
      {{}, "", progress + question + cancelled, 0},
      {{"--force"}, "", progress + removed, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    platform_.ClearRequests();
    std::vector<std::string> words{"service-binding-delete", "myalias", "web"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words, c.input);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, c.out);
    // The alias myalias and the app web (app-3) meet in b-1 alone, so that is the path to watch.
    auto deletes = Requests("DELETE", "/v1/resource_bindings/b-1");
    ASSERT_EQ(deletes.size(), c.deletes);
    if (!deletes.empty()) {
      EXPECT_EQ(deletes[0].query, "id=b-1");
    }
  }
  // The waiting y would confirm a deletion if the question came before the lookup of the binding.
  auto missing = Zt({"service-binding-delete", "lonely", "web"}, "y\n");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out.find("Do you really"), std::string::npos);
}

}  // namespace
}  // namespace zt::commands::resource::testing
