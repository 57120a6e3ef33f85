/*
 * Gives the service key commands wrong arguments and checks that each refuses them with exit code
 * 2 before sending any request.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_key_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceKeysTest, UsageErrorsExitWithTwo) {
  // In the first case the empty --alias-name still counts as given, so it conflicts with
  // --instance-id.
  struct Case {
    std::vector<std::string> words;
    std::string first_line;
  } cases[] = {
      {{"service-keys", "--instance-id", "i-1", "--alias-name", ""},
       "Specify one flag in '--instance-id', '--instance-name', '--alias-id' and "
       "'--alias-name'.\n"},
      {{"service-keys", "extra"}, "FAILED\nIncorrect Usage.\n"},
      {{"service-key"}, "FAILED\nIncorrect Usage.\n"},
      {{"service-key-delete", "a", "b"}, "FAILED\nIncorrect Usage.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 2);
    // Output and errors are joined because the message may come on either stream.
    EXPECT_EQ((result.out + result.err).rfind(c.first_line, 0), 0u) << result.out << result.err;
  }
  // Nothing is cleared in the loop, so this covers all the cases together.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::resource::testing
