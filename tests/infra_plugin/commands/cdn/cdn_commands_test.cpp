// The "zt sk cdn" namespace through the built zt: the usage errors that come before any
// question or call across its commands. Its help is tested with the other namespaces'
// (sk/help_test.cpp).
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs a table of wrong arguments through several commands and expects exit code 1, the exact
// message and no output. A number too large for an integer gets the same message as text does. The
// -t values match by exact case, and an empty one is refused rather than taken as not given.
TEST_F(SkCdnTest, UsageErrorsComeBeforeAnyQuestionOrCall) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"cancel", "abc"}, "Incorrect Usage: The account ID has to be a positive integer.\n"},
      {{"cancel", "1", "2"}, "Incorrect Usage: This command requires one argument.\n"},
      {{"detail", "1.5"}, "Incorrect Usage: The account ID has to be a positive integer.\n"},
      {{"origin-list", "99999999999999999999"},
       "Incorrect Usage: The account ID has to be a positive integer.\n"},
      {{"load", "5"}, "Incorrect Usage: This command requires at least two arguments.\n"},
      {{"purge", "x", "http://example.com"},
       "Incorrect Usage: The account ID has to be a positive integer.\n"},
      {{"origin-add", "5"}, "Incorrect Usage: This command requires two arguments.\n"},
      {{"origin-add", "5", "u", "-t", "WM"},
       "Incorrect Usage: -t has to be: http or flash or wm.\n"},
      {{"origin-add", "5", "u", "-t", ""}, "Incorrect Usage: -t has to be: http or flash or wm.\n"},
      {{"origin-remove", "abc", "1"},
       "Incorrect Usage: The account ID has to be a positive integer.\n"},
  };
  for (const auto& c : cases) {
    // The trace reads two words, so each case needs at least two arguments.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    // The "y" would answer a question if one came up; the empty output below shows that none did.
    auto result = zt_.Run(Args(c.args), "y\n");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  // A malformed flag value is reported in another form, so both streams are searched and any
  // nonzero exit code will do.
  auto bad_flag = zt_.Run(Args({"order", "-b", "x", "-f"}));
  EXPECT_NE(bad_flag.exit_code, 0);
  EXPECT_NE((bad_flag.out + bad_flag.err).find("invalid value \"x\" for flag -b"),
            std::string::npos)
      << bad_flag.out << bad_flag.err;
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
