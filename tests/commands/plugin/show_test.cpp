// "plugin show" through the built zt.
#include <gtest/gtest.h>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

TEST_F(InstalledPluginsTest, ShowFindsThePluginIgnoringCaseAndPrintsItsDetails) {
  InstallLocal("plugin_hello_1_0_0");
  InstallLocal("plugin_echo_1_0_0");
  struct Case {
    std::string typed;
    std::string name;
    std::string min_cli;
  };
  // HELLO must find the plug-in recorded as hello and the output must carry the recorded spelling,
  // so typed and name differ in the first case. The two also differ in the minimal version row,
  // N/A against 0.5.0.
  for (const Case& c : {Case{"HELLO", "hello", "N/A"}, Case{"echo", "echo", "0.5.0"}}) {
    SCOPED_TRACE(c.typed);
    auto show = zt_.Run({"plugin", "show", c.typed});
    EXPECT_EQ(show.exit_code, 0);
    // The command list is a table of its own, as wide as its widest display name.
    std::string widest = c.name + " echo, " + c.name + " e";
    // Pads text to the widest name and adds the three-space column gap. For hello the widest is
    // "hello echo, hello e", 19 characters, so "hello wait" with 10 gets 9 + 3 = 12 spaces. Text
    // must not be longer than widest, or the unsigned subtraction wraps round to a huge count.
    auto cell = [&widest](const std::string& text) {
      return text + std::string(widest.size() - text.size(), ' ') + "   ";
    };
    EXPECT_EQ(show.out,
              "                                  \n"
              "Plugin                         " +
                  c.name +
                  "   \n"
                  "Version                        1.0.0   \n"
                  "SDK Version                    1.0.0   \n"
                  "Minimal CLI version required   " +
                  c.min_cli +
                  "   \n\n"
                  "Commands:\n" +
                  cell(widest) + "Record the call   \n" + cell(c.name + " wait") +
                  "Wait for an interrupt   \n" + cell(c.name + " *") + "Anything else   \n\n");
  }
  struct Refusal {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
  };
  // The %d has to come back exactly as typed; a name taken for a format string would alter it.
  // Leaving the name out is a usage error with exit code 2, not 1.
  for (const auto& r : {Refusal{{"nope%d"}, 1, "FAILED\nPlug-in 'nope%d' was not installed.\n\n"},
                        Refusal{{}, 2, "FAILED\nIncorrect Usage.\n"}}) {
    std::vector<std::string> args = {"plugin", "show"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    auto refused = zt_.Run(args);
    EXPECT_EQ(refused.exit_code, r.exit_code);
    EXPECT_TRUE(refused.out.starts_with(r.out)) << refused.out;
  }
}
}  // namespace
}  // namespace zt::commands::plugin::testing
