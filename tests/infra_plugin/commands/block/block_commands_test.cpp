// The "zt sk block" namespace through the built zt: the identifier rule of its table (ids at
// least 1) across its commands. Its help is tested with the other namespaces'
// (sk/help_test.cpp).
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/volume_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

TEST_F(SkBlockVolumeTest, IdentifierArgumentsAreCheckedBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  const std::string one = "Incorrect Usage: This command requires one argument.\n";
  const std::string positive = "Incorrect Usage: The volume ID has to be a positive integer.\n";
  const Case cases[] = {
      {{"volume-cancel"}, one},
      {{"volume-cancel", "1", "2"}, one},
      {{"volume-cancel", "0"}, positive},
      {{"volume-cancel", "--", "-3"}, positive},
      {{"volume-cancel", "abc"}, positive},
      {{"volume-detail", "9223372036854775808"}, positive},
      {{"volume-duplicate", "1.5"}, positive},
      {{"snapshot-delete", "0"},
       "Incorrect Usage: The snapshot ID has to be a positive integer.\n"},
      {{"snapshot-restore", "1"}, "Incorrect Usage: This command requires two arguments.\n"},
      {{"snapshot-restore", "1", "x"},
       "Incorrect Usage: The snapshot ID has to be a positive integer.\n"},
      {{"replica-failover", "--", "1", "-0"},
       "Incorrect Usage: The replica ID has to be a positive integer.\n"},
      {{"access-password", "0", "pw"},
       "Incorrect Usage: The allowed access host ID has to be a positive integer.\n"},
  };
  for (const Case& c : cases) {
    auto result = Sk("block", c.words, "y\n");
    EXPECT_EQ(result.exit_code, 1) << c.words[0] << " " << c.err;
    EXPECT_EQ(result.err, c.err) << c.words[0];
  }
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
