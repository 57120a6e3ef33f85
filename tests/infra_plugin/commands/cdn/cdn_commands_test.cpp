// The "zt sk cdn" namespace through the built zt: its commands in help order, and the usage
// errors that come before any question or call across its commands.
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

TEST_F(SkCdnTest, HelpListsTheTenCommandsOrderBeforeOptions) {
  auto result = zt_.Run({"sk", "help", "cdn"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::size_t at = result.out.find("COMMANDS:\n");
  ASSERT_NE(at, std::string::npos) << result.out;
  EXPECT_EQ(result.out.substr(at, result.out.find("   \n", at) - at),
            "COMMANDS:\n"
            "   cancel          Cancel a CDN account\n"
            "   detail          Detail a CDN Account\n"
            "   list            List all CDN accounts\n"
            "   load            Cache one or more files on all edge nodes\n"
            "   order           Order a CDN account\n"
            "   options         Bandwidth and storage options for ordering CDN account\n"
            "   origin-add      Create an origin pull mapping\n"
            "   origin-list     List origin pull mappings\n"
            "   origin-remove   Remove an origin pull mapping\n"
            "   purge           Purge cached files from all edge nodes\n");
  auto origin_add = zt_.Run(Args({"origin-add", "-h"}));
  EXPECT_NE(origin_add.out.find("USAGE:\n   zt sk cdn origin-add ACCOUNT_ID CONTENT_URL [OPTIONS]\n"),
            std::string::npos)
      << origin_add.out;
  EXPECT_NE(origin_add.out.find("  An optional CNAME to attach to the mapping"), std::string::npos);
}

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
      {{"origin-add", "5", "u", "-t", "WM"}, "Incorrect Usage: -t has to be: http or flash or wm.\n"},
      {{"origin-add", "5", "u", "-t", ""}, "Incorrect Usage: -t has to be: http or flash or wm.\n"},
      {{"origin-remove", "abc", "1"}, "Incorrect Usage: The account ID has to be a positive integer.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    auto result = zt_.Run(Args(c.args), "y\n");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  auto bad_flag = zt_.Run(Args({"order", "-b", "x", "-f"}));
  EXPECT_NE(bad_flag.exit_code, 0);
  EXPECT_NE((bad_flag.out + bad_flag.err).find("invalid value \"x\" for flag -b"), std::string::npos)
      << bad_flag.out << bad_flag.err;
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
