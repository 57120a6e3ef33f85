// "zt sk cdn purge" through the built zt: the question with the URLs as typed.
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs the purge command with different answers to its question and checks the exit code, the
// output and whether a request was sent. "%20" must stay undecoded and "%d" must not be taken as a
// format.
TEST_F(SkCdnTest, PurgeAsksWithTheUrlsAsTyped) {
  Reply(std::string("POST ") + kAccount + "/5/purgeCache", {{200, R"([{"status":"ok"}])"}});
  const std::string question =
      "This will purge content [http://example.com/a%20b http://example.com/%d] from CDN "
      "account: 5. Continue?";
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    int code;
    bool purged;
    std::string err;
  } cases[] = {
      {{}, "yes\n", 0, true, ""},
      {{"-f"}, "", 0, true, ""},
      {{}, "no\n", 0, false, ""},
      {{}, "\n", 0, false, ""},
      {{}, "maybe\n", 1, false, "input must be 'y', 'n', 'yes' or 'no'\n"},
      {{}, "", 1, false, "Could not read from input: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input + (c.flags.empty() ? "" : c.flags[0]));
    api_.ClearCalls();
    std::vector<std::string> args = {"purge", "5", "http://example.com/a%20b",
                                     "http://example.com/%d"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(Args(args), c.input);
    EXPECT_EQ(result.exit_code, c.code) << result.err;
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    // The two sides must agree: the question appears exactly when "-f" is absent.
    EXPECT_EQ(result.out.find(question) != std::string::npos, c.flags.empty()) << result.out;
    if (c.purged) {
      EXPECT_TRUE(
          result.out.ends_with("OK\nContent http://example.com/a%20b is purged on CDN account 5.\n"
                               "Content http://example.com/%d is purged on CDN account 5.\n"))
          << result.out;
    } else if (c.code == 0) {
      EXPECT_TRUE(result.out.ends_with("Aborted.\n")) << result.out;
    }
    // Both URLs go in a single request, and without consent nothing is sent.
    EXPECT_EQ(api_.Calls().size(), c.purged ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zt::testing
