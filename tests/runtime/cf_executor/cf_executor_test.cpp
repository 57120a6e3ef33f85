/*
 * Runs a small shell script in place of the cf tool and checks what the executor announces, what
 * the child process receives and how its exit becomes a status. The script is written into a
 * temporary directory and handed to the executor through a locator callback; its effects are then
 * read back from the output stream and from record.txt. Further tests need no running tool: they
 * cover the masking of passwords, the executable's name and the search for the tool on disk.
 */
#include "runtime/cf_executor/cf_executor.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "platform/env.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::runtime::cf_executor {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and restores it afterwards.
using zt::testing::ScopedEnv;

// A stand-in tool that records each argument on a line, then CF_HOME, prints to both
// streams and exits with the given code.
std::string WriteFakeTool(const testing::TempDir& dir, const std::string& relative, int exit_code) {
  // The script appends to this file, so two runs in one test would leave both sets of lines. The
  // path stands between single quotes in the script and so must not contain one itself.
  std::string record = dir.Path("record.txt");
  std::string path = dir.Write(relative,
                               "#!/bin/sh\n"
                               "for a in \"$@\"; do echo \"$a\" >> '" +
                                   record +
                                   "'; done\n"
                                   "echo \"CF_HOME=$CF_HOME\" >> '" +
                                   record +
                                   "'\n"
                                   "echo tool-out\n"
                                   "echo tool-err >&2\n"
                                   "exit " +
                                   std::to_string(exit_code) + "\n");
  // The system refuses to start a script without execute permission, whatever its content.
  EXPECT_TRUE(platform::SetFileMode(path, 0755));
  return path;
}

class CFExecutorTest : public ::testing::Test {
 protected:
  // The quiet switch is set through a free function and outlives the executor. TearDown also runs
  // after a failed ASSERT, so the switch can't silence the announcements of a later test.
  void TearDown() override { SetQuietSwitch(false); }

  testing::TempDir dir_;
  // Built from dir_, so it must stay declared after it. Destruction runs in reverse, which
  // restores the variable before the directory goes.
  ScopedEnv home_{"ZANTREL_HOME", dir_.path()};
  std::ostringstream out_;
};

TEST_F(CFExecutorTest, AnnouncesWithPasswordHiddenAndPassesTheRealArguments) {
  std::string tool = WriteFakeTool(dir_, "cfcli/cf", 0);
  // The locator captures tool by reference, so the string has to live as long as the executor may
  // call it.
  auto executor = NewCFExecutor(out_, [&] { return tool; });
  std::vector<std::string> args = {"login", "-a",    "https://api.example", "-u", "me",
                                   "-p",    "s3cret"};
  ASSERT_TRUE(executor->Invoke(args));
  // Both streams of the tool end up in the one stream given to the executor, after the
  // announcement and its blank line.
  EXPECT_EQ(out_.str(),
            "Invoking 'cf login -a https://api.example -u me -p ******'...\n\n"
            "tool-out\ntool-err\n");
  // Masking touches the announcement alone: the child still gets s3cret. CF_HOME is the value of
  // ZANTREL_HOME with /.zantrel added.
  EXPECT_EQ(dir_.Read("record.txt"),
            "login\n-a\nhttps://api.example\n-u\nme\n-p\ns3cret\n"
            "CF_HOME=" +
                dir_.path() + "/.zantrel\n");
}

TEST(Sanitize, HidesThePasswordOfALoginOrAnAuth) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> shown;
  };
  // For a login, what follows -p is hidden. The decision looks at the original arguments: in
  // "login -p -p x" the second -p is hidden as a value, yet x is hidden too because a -p stood
  // before it. For an auth the last argument is hidden, but "auth me" has just a user name and
  // stays as it is. A trailing -p without a value and an empty list pass through unchanged.
  const Case cases[] = {
      {{"login", "-u", "me", "-p", "pw"}, {"login", "-u", "me", "-p", "******"}},
      {{"auth", "me", "pw"}, {"auth", "me", "******"}},
      {{"auth", "me", "-p", "pw"}, {"auth", "me", "-p", "******"}},
      {{"auth", "--origin", "ldap", "me", "pw"}, {"auth", "--origin", "ldap", "me", "******"}},
      {{"auth", "--client-credentials", "id", "secret"},
       {"auth", "--client-credentials", "id", "******"}},
      {{"auth", "me"}, {"auth", "me"}},
      {{"login", "--password", "pw"}, {"login", "--password", "pw"}},
      {{"login", "-p", "-p", "x"}, {"login", "-p", "******", "******"}},
      {{"login", "-p"}, {"login", "-p"}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Sanitize(c.args), c.shown);
}

TEST_F(CFExecutorTest, SilentOrQuietPrintsOnlyTheToolsOutput) {
  std::string tool = WriteFakeTool(dir_, "cfcli/cf", 0);
  auto executor = NewCFExecutor(out_, [&] { return tool; });
  ASSERT_TRUE(executor->InvokeWithOptions({"apps"}, InvokeOptions{.Silent = true}));
  EXPECT_EQ(out_.str(), "tool-out\ntool-err\n");

  // The stream collects across calls, so it is emptied before the second run is compared.
  out_.str("");
  SetQuietSwitch(true);
  ASSERT_TRUE(executor->Invoke({"apps"}));
  EXPECT_EQ(out_.str(), "tool-out\ntool-err\n");
}

TEST_F(CFExecutorTest, NonZeroExitBecomesAnExitErrorWithTheCode) {
  std::string tool = WriteFakeTool(dir_, "cfcli/cf", 7);
  auto executor = NewCFExecutor(out_, [&] { return tool; });
  auto status = executor->Invoke({"push"});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().kind(), ErrorKind::kExit);
  // The tool's own exit code travels in the error, with no message text beside it.
  EXPECT_EQ(status.error().code(), 7);
  EXPECT_EQ(status.error().message(), "");
}

TEST_F(CFExecutorTest, MissingToolIsReportedAfterTheAnnouncement) {
  // An empty path from the locator means that no tool was found.
  auto executor = NewCFExecutor(out_, [] { return std::string(); });
  auto status = executor->Invoke({"apps"});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(),
            "Unable to locate embedded CloudFoundry CLI. Your Zantrel CLI was not properly "
            "installed. Please reinstall and try again.");
  EXPECT_EQ(out_.str(), "Invoking 'cf apps'...\n\n");
}

TEST_F(CFExecutorTest, AToolThatCannotStartGivesThePlatformError) {
  std::string tool = dir_.Write("cfcli/cf", "not a program");
  auto executor = NewCFExecutor(out_, [&] { return tool; });
  auto status = executor->InvokeWithOptions({"apps"}, InvokeOptions{.Silent = true});
  ASSERT_FALSE(status);
  // The kind separates a tool that never ran from one that ran and returned a non-zero code.
  EXPECT_NE(status.error().kind(), ErrorKind::kExit);
}

TEST(CFExecutableName, UsesThePlatformsSuffix) {
  EXPECT_EQ(CFExecutableName(platform::kWindowsExecutableSuffix), "cf.exe");
  EXPECT_EQ(CFExecutableName(""), "cf");
}

TEST(AttemptToFindCFInSubDirOfZT, FindsTheToolBesideTheLinksTarget) {
  testing::TempDir dir;
  std::string program = dir.Write("install/zt", "");
  std::string tool = dir.Write("install/cfcli/cf", "");
  fs::create_directories(dir.Path("bin"));
  fs::create_symlink(program, dir.Path("bin/zt"));
  // bin/zt is a link to install/zt, so the search has to resolve it first and then look for
  // cfcli/cf in install, not in bin. The expected path is made canonical because the temporary
  // directory may itself lie behind a link.
  EXPECT_EQ(AttemptToFindCFInSubDirOfZT(dir.Path("bin/zt")), fs::canonical(tool).string());
  // Here the search would need install/cfcli/cfcli/cf, which doesn't exist. That gives an empty
  // string, as does a program path that is missing altogether.
  EXPECT_EQ(AttemptToFindCFInSubDirOfZT(dir.Path("install/cfcli/cf")), "");
  EXPECT_EQ(AttemptToFindCFInSubDirOfZT(dir.Path("missing/zt")), "");
}

TEST(LookForCF, FallsBackToTheZtOnTheSearchPath) {
  testing::TempDir dir;
  std::string program = dir.Write("zt", "#!/bin/sh\n");
  ASSERT_TRUE(platform::SetFileMode(program, 0755));
  {
    // The test executable has no cfcli beside it, and the zt on PATH none either.
    ScopedEnv path("PATH", dir.path());
    EXPECT_EQ(LookForCF(), "");
  }
  std::string tool = dir.Write("cfcli/cf", "");
  // The first entry leads to no zt, and the search goes on to the next one. There the cfcli/cf
  // written just above makes the difference from the empty result before.
  ScopedEnv path("PATH", "relative/dir:" + dir.path());
  EXPECT_EQ(LookForCF(), fs::canonical(tool).string());
}

}  // namespace
}  // namespace zt::runtime::cf_executor
