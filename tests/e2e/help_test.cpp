// Help layouts of the built zt.
#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/zt_runner.h"

namespace zt::testing {
namespace help_test {

// A fresh runner per call; the runner starts zt by name, so its CLI name is "zt".
ZtResult RunAsZt(const std::vector<std::string>& args) { return ZtRunner().Run(args); }
ZtResult RunAsZt(const std::vector<std::string>& args, const ZtRunner& zt) { return zt.Run(args); }

TEST(HelpEndToEnd, ApplicationHelpIsTheGoldenText) {
  auto result = RunAsZt({"help"});
  ASSERT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, ReadGolden("e2e/golden/app_help.txt"));
}

// A namespace whose commands are all hidden and which has no default action is left out
// of the application help; its commands still show their own help.
TEST(HelpEndToEnd, ApplicationHelpLeavesOutNamespacesWithOnlyHiddenCommands) {
  auto help = RunAsZt({"help"});
  ASSERT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("\n   app "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("\n   cf "), std::string::npos) << help.out;
  for (const char* hidden : {"network", "security"}) {
    SCOPED_TRACE(hidden);
    EXPECT_EQ(help.out.find("\n   " + std::string(hidden) + " "), std::string::npos) << help.out;
  }
  EXPECT_EQ(help.out.find("Manage network settings"), std::string::npos);
  EXPECT_EQ(help.out.find("Manage security settings"), std::string::npos);

  auto routes = RunAsZt({"network", "routes", "-h"});
  EXPECT_EQ(routes.exit_code, 0);
  EXPECT_NE(routes.out.find("   zt network routes [--orglevel]"), std::string::npos) << routes.out;
  EXPECT_EQ(routes.out.find("app routes"), std::string::npos) << routes.out;
}

TEST(HelpEndToEnd, CommandHelpWithoutFlagsEndsAfterUsage) {
  auto result = RunAsZt({"help", "help"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "NAME:\n   help - \n\nUSAGE:\n   \n\n");
}

TEST(HelpEndToEnd, GenDocPrintsCommandHelpAsMarkdownEvenWhenEmpty) {
  ZtRunner zt;
  zt.SetEnv("ZT_GEN_DOC", "");
  auto result = RunAsZt({"help", "help"}, zt);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out,
            "## zantrel NAMESPACE help\n"
            "{: #zantrel_NAMESPACE_help}\n"
            "\n"
            "\n"
            "```\n"
            "\n"
            "```\n"
            "\n"
            "<strong>Prerequisites</strong>: None\n"
            "\n"
            "<strong>Command Options</strong>:\n"
            "<dl>\n"
            "</dl>\n"
            "\n"
            "<strong>Examples</strong>:\n");
  // Application help keeps its layout.
  EXPECT_TRUE(RunAsZt({}, zt).out.starts_with("NAME:\n   zt - "));
}

}  // namespace help_test
}  // namespace zt::testing
