// Help layouts of the built zt.
#include <gtest/gtest.h>

#include "support/zt_runner.h"
#include "toolkit/product.h"

namespace zt::testing {
namespace {

// A fresh runner per call; the runner starts zt by name, so its CLI name is "zt".
ZtResult RunAsZt(const std::vector<std::string>& args) { return ZtRunner().Run(args); }
ZtResult RunAsZt(const std::vector<std::string>& args, const ZtRunner& zt) { return zt.Run(args); }

TEST(HelpEndToEnd, ApplicationHelpLayout) {
  auto result = RunAsZt({"help"});
  ASSERT_EQ(result.exit_code, 0);
  const std::string& out = result.out;
  // Head and tail are fixed; the command list in between grows with the registry.
  const std::string head =
      "NAME:\n"
      "   zt - A command line tool to interact with Qelt Cloud\n"
      "\n"
      "USAGE:\n"
      "   [environment variables] zt [global options] command [arguments...] [command "
      "options]\n"
      "\n"
      "VERSION:\n"
      "   " + std::string(toolkit::kVersionText) + "\n"
      "\n"
      "COMMANDS:\n";
  const std::string tail =
      "   \n"
      "Enter 'zt help [command]' for more information about a command.\n"
      "\n"
      "ENVIRONMENT VARIABLES:\n"
      "   ZANTREL_COLOR=false                     Do not colorize output\n"
      "   ZANTREL_TRACE=true                      Print API request diagnostics to stdout\n"
      "   ZANTREL_TRACE=path/to/trace.log         Append API request diagnostics to a log file\n"
      "   ZANTREL_API_KEY=api_key_value           API key to use during login\n"
      "\n"
      "GLOBAL OPTIONS:\n"
      "   --version, -v                      Print the version\n"
      "   --help, -h                         Show help\n"
      "\n";
  ASSERT_TRUE(out.starts_with(head)) << out;
  ASSERT_TRUE(out.ends_with(tail)) << out;
  // Every listed description starts in one column.
  std::string list = out.substr(head.size(), out.size() - head.size() - tail.size());
  std::size_t column = std::string::npos;
  for (std::size_t from = 0; from < list.size();) {
    std::size_t end = list.find('\n', from);
    std::string line = list.substr(from, end - from);
    std::size_t gap = line.find("   ", 3);
    ASSERT_NE(gap, std::string::npos) << line;
    std::size_t start = line.find_first_not_of(' ', gap);
    if (start == std::string::npos) start = line.size();
    if (column == std::string::npos) column = start;
    EXPECT_EQ(start, column) << line;
    from = end + 1;
  }
  EXPECT_NE(list.find("   help "), std::string::npos) << list;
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

}  // namespace
}  // namespace zt::testing
