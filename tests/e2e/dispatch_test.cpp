// Dispatch of the built zt, run as "zt" from the search path so the CLI name is "zt".
#include <gtest/gtest.h>

#include "support/zt_runner.h"
#include "toolkit/product.h"

namespace zt::testing {
namespace {

// A fresh runner per call; the runner starts zt by name, so its CLI name is "zt".
ZtResult RunAsZt(const std::vector<std::string>& args) { return ZtRunner().Run(args); }

// Only the opening of the application help is fixed here. The tests compare the rest with the
// output of a live run, so a new command in the list does not break them.
const char kAppHelpHead[] = "NAME:\n   zt - A command line tool to interact with Qelt Cloud\n";
const std::string kVersionLine = "zt version " + std::string(toolkit::kVersionText) + "\n";

// Puts a space before each word, so {"-h", "iam"} gives " -h iam" and no words give an empty
// string. It only labels failed checks.
std::string Words(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& word : words) out += " " + word;
  return out;
}

TEST(DispatchEndToEnd, LinesWithoutCommandWordsShowHelpVersionOrNotFound) {
  // The output of a bare run is the expected text for the help cases below, so its head is
  // asserted first. Otherwise an error printed alike by each run could pass as help.
  const std::string app_help = RunAsZt({}).out;
  ASSERT_TRUE(app_help.starts_with(kAppHelpHead)) << app_help;
  const std::string not_found_foo = "FAILED\n'foo' is not a registered command. See 'zt help'.\n\n";
  struct Case {
    std::vector<std::string> words;
    std::string out;
    int exit_code;
  };
  // Position matters for the help flag: ahead of "iam" it gives the application help, while after
  // it the namespace help appears, as a later test checks. "-q" changes nothing on either side of
  // an unknown word.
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
    // Holds for the cases that exit with 2 as well: the FAILED text goes to standard output.
    EXPECT_EQ(result.err, "") << Words(c.words);
  }
}

TEST(DispatchEndToEnd, RefusedFlagShowsUsageHelpAndEndsWithTwo) {
  auto result = RunAsZt({"--nope"});
  EXPECT_EQ(result.exit_code, 2);
  const std::string app_help = RunAsZt({}).out;
  // Full equality pins the order too: the usage line, the whole application help, then the
  // failure.
  EXPECT_EQ(result.out, "Incorrect Usage.\n\n" + app_help +
                            "FAILED\nflag provided but not defined: --nope\n\n");
}

TEST(DispatchEndToEnd, CompletionListsTopLevelNamesAndRunsNothing) {
  auto result = RunAsZt({"-q", "--generate-bash-completion"});
  EXPECT_EQ(result.exit_code, 0);
  // A name is followed by its alias, each on its own line. Searching for the pair leaves room for
  // other names around it.
  EXPECT_NE(result.out.find("help\nh\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("NAME:"), std::string::npos);
}

TEST(DispatchEndToEnd, CliNameIsTheProgramNameAsTyped) {
  ZtRunner zt;
  // Started by path, zt uses the whole path as its CLI name, not just the last part, in both the
  // version line and the help hint.
  auto result = zt.RunProgram(ZtRunner::BinaryPath(), {"--version"});
  EXPECT_EQ(result.out,
            ZtRunner::BinaryPath() + " version " + std::string(toolkit::kVersionText) + "\n");
  result = zt.RunProgram(ZtRunner::BinaryPath(), {"nothing"});
  EXPECT_EQ(result.out, "FAILED\n'nothing' is not a registered command. See '" +
                            ZtRunner::BinaryPath() + " help'.\n\n");
}

// "iam" is a core namespace from the start, listed at the top only once it holds commands.
TEST(DispatchEndToEnd, NamespaceWordsShowTheNamespaceHelp) {
  const std::string iam_help = RunAsZt({"iam"}).out;
  EXPECT_TRUE(iam_help.starts_with("NAME:\n   zt iam - ")) << iam_help;
  // A help request wins over the unknown word "foo" after it, which without one fails with 2
  // below.
  for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
           {"iam", "-h"}, {"help", "iam"}, {"iam", "-h", "foo"}, {"help", "iam", "foo"}}) {
    auto result = RunAsZt(words);
    EXPECT_EQ(result.out, iam_help) << Words(words);
    EXPECT_EQ(result.exit_code, 0) << Words(words);
  }
  auto unknown = RunAsZt({"iam", "foo"});
  EXPECT_EQ(unknown.out, "FAILED\n'foo' is not a registered command. See 'zt iam help'.\n\n");
  EXPECT_EQ(unknown.exit_code, 2);
  // "-q" is accepted at the top level but refused once a namespace has been named.
  auto quiet = RunAsZt({"iam", "-q"});
  EXPECT_NE(quiet.out.find("flag provided but not defined: -q"), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.exit_code, 2);
}

// A core command's own help flag shows its help and runs nothing, words after it or not.
TEST(DispatchEndToEnd, CommandWordsShowTheCommandHelp) {
  const auto help = RunAsZt({"cf", "help", "-h"});
  EXPECT_TRUE(help.out.starts_with("NAME:\n   help - ")) << help.out;
  EXPECT_NE(help.out.find("-a  All available CLI commands"), std::string::npos) << help.out;
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(RunAsZt({"cf", "help", "-h", "extra"}).out, help.out);
}

}  // namespace
}  // namespace zt::testing
