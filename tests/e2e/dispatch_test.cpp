// Dispatch of the built zt, run as "zt" from the search path so the CLI name is "zt".
#include <gtest/gtest.h>

#include "support/zt_runner.h"
#include "toolkit/product.h"

namespace zt::testing {
namespace {

// A fresh runner per call; the runner starts zt by name, so its CLI name is "zt".
ZtResult RunAsZt(const std::vector<std::string>& args) { return ZtRunner().Run(args); }

const char kAppHelpHead[] = "NAME:\n   zt - A command line tool to interact with Qelt Cloud\n";
const std::string kVersionLine = "zt version " + std::string(toolkit::kVersionText) + "\n";

std::string Words(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& word : words) out += " " + word;
  return out;
}

TEST(DispatchEndToEnd, LinesWithoutCommandWordsShowHelpVersionOrNotFound) {
  const std::string app_help = RunAsZt({}).out;
  ASSERT_TRUE(app_help.starts_with(kAppHelpHead)) << app_help;
  const std::string not_found_foo = "FAILED\n'foo' is not a registered command. See 'zt help'.\n\n";
  struct Case {
    std::vector<std::string> words;
    std::string out;
    int exit_code;
  };
  const Case cases[] = {
      {{"-h"}, app_help, 0},
      {{"--help"}, app_help, 0},
      {{"--h"}, app_help, 0},
      {{"-help"}, app_help, 0},
      {{"-h", "iam"}, app_help, 0},
      {{"help"}, app_help, 0},
      {{"h"}, app_help, 0},
      {{"--version"}, kVersionLine, 0},
      {{"-v"}, kVersionLine, 0},
      {{"foo"}, not_found_foo, 2},
      {{"help", "foo"}, not_found_foo, 2},
      {{"-q", "foo"}, not_found_foo, 2},
      {{"foo", "-q"}, not_found_foo, 2},
  };
  for (const auto& c : cases) {
    auto result = RunAsZt(c.words);
    EXPECT_EQ(result.out, c.out) << Words(c.words);
    EXPECT_EQ(result.exit_code, c.exit_code) << Words(c.words);
    EXPECT_EQ(result.err, "") << Words(c.words);
  }
}

TEST(DispatchEndToEnd, RefusedFlagShowsUsageHelpAndEndsWithTwo) {
  auto result = RunAsZt({"--nope"});
  EXPECT_EQ(result.exit_code, 2);
  const std::string app_help = RunAsZt({}).out;
  EXPECT_EQ(result.out, "Incorrect Usage.\n\n" + app_help +
                            "FAILED\nflag provided but not defined: --nope\n\n");
}

TEST(DispatchEndToEnd, CompletionListsTopLevelNamesAndRunsNothing) {
  auto result = RunAsZt({"-q", "--generate-bash-completion"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find("help\nh\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("NAME:"), std::string::npos);
}

TEST(DispatchEndToEnd, CliNameIsTheProgramNameAsTyped) {
  ZtRunner zt;
  auto result = zt.RunProgram(ZtRunner::BinaryPath(), {"--version"});
  EXPECT_EQ(result.out,
            ZtRunner::BinaryPath() + " version " + std::string(toolkit::kVersionText) + "\n");
  result = zt.RunProgram(ZtRunner::BinaryPath(), {"nothing"});
  EXPECT_EQ(result.out, "FAILED\n'nothing' is not a registered command. See '" +
                            ZtRunner::BinaryPath() + " help'.\n\n");
}

// The rows that need registered words run once the core command table provides them.
bool Listed(const std::string& app_help, const std::string& word) {
  return app_help.find("\n   " + word + " ") != std::string::npos ||
         app_help.find("\n   " + word + ",") != std::string::npos;
}

TEST(DispatchEndToEnd, NamespaceWordsShowTheNamespaceHelp) {
  if (!Listed(RunAsZt({}).out, "iam")) GTEST_SKIP() << "no iam namespace registered yet";
  const std::string iam_help = RunAsZt({"iam"}).out;
  EXPECT_TRUE(iam_help.starts_with("NAME:\n   zt iam - ")) << iam_help;
  for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
           {"iam", "-h"}, {"help", "iam"}, {"iam", "-h", "foo"}, {"help", "iam", "foo"}}) {
    auto result = RunAsZt(words);
    EXPECT_EQ(result.out, iam_help) << Words(words);
    EXPECT_EQ(result.exit_code, 0) << Words(words);
  }
  auto unknown = RunAsZt({"iam", "foo"});
  EXPECT_EQ(unknown.out, "FAILED\n'foo' is not a registered command. See 'zt iam help'.\n\n");
  EXPECT_EQ(unknown.exit_code, 2);
  auto quiet = RunAsZt({"iam", "-q"});
  EXPECT_NE(quiet.out.find("flag provided but not defined: -q"), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.exit_code, 2);
}

TEST(DispatchEndToEnd, CommandWordsShowTheCommandHelp) {
  if (!Listed(RunAsZt({}).out, "login")) GTEST_SKIP() << "no login command registered yet";
  const std::string login_help = RunAsZt({"help", "login"}).out;
  EXPECT_TRUE(login_help.starts_with("NAME:\n   login - ")) << login_help;
  EXPECT_EQ(RunAsZt({"login", "-h"}).out, login_help);
  EXPECT_EQ(RunAsZt({"help", "login", "extra"}).out, login_help);
}

}  // namespace
}  // namespace zt::testing
