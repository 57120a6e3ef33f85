// "plugin install" through the built zt: from a file, a URL and a repository, the questions
// before replacing an installed plug-in, and every refusal leaving the disk as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

// Builds the success message, which names the version actually installed and the plug-in's own
// directory.
std::string ExpectedInstalled(const std::string& name, const std::string& version,
                              const std::string& dir) {
  return "Plug-in '" + name + " " + version + "' was successfully installed into " + dir +
         ". Use 'zt plugin show " + name + "' to show its details.";
}

// Adds nothing to the shared fixture and only gives these tests a suite name.
class PluginInstallTest : public PluginCommandTest {};

TEST_F(PluginInstallTest, InstallsALocalFileWhoseCommandRunsAtTheNextStart) {
  auto result = zt_.Run({"plugin", "install", ZtRunner::FakePath("plugin_echo_1_0_0")});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, "Installing binary...\nOK\n" +
                            ExpectedInstalled("echo", "1.0.0", PluginsDir() + "/echo") + "\n");
  EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", "1.0.0"}}));
  struct stat info {};
  ASSERT_EQ(::stat((PluginsDir() + "/echo/echo").c_str(), &info), 0);
  // Only the permission bits are compared. The owner must be able to execute the copy, and nobody
  // else gets access.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A second process runs the command, so this works only if the installation was recorded on
  // disk. The record then shows which arguments reached the plug-in.
  auto run = zt_.Run({"echo", "echo", "hi"});
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["plugin"], "echo");
  EXPECT_EQ(records[0]["args"], (nlohmann::json{"echo", "hi"}));
}

TEST_F(PluginInstallTest, InstallsFromARepositoryByNameWithOrWithoutRepositoryAndVersion) {
  // The versions are out of order on purpose: taking the last listed or the first would not give
  // 2.0.0. The 3.0.0 entry asks for at least CLI 9.0.0, so it is passed over when no version is
  // named.
  Serve({{"echo", "1.0.0", "plugin_echo_1_0_0"},
         {"echo", "2.0.0", "plugin_echo_2_0_0"},
         {"echo", "1.1.0", "plugin_echo_1_1_0"},
         {"echo", "3.0.0", "plugin_echo_2_0_0", "9.0.0"}});
  struct Case {
    std::vector<std::string> args;
    std::string repo;
    std::string version;
  };
  // A name is matched without regard to case, and an empty -r behaves as if it had not been given.
  // The expected repository is then the default one.
  const std::vector<Case> cases = {
      {{"echo"}, "Zantrel", "2.0.0"},
      {{"ECHO", "-r", "Test-Repo", "-v", "1.1.0"}, "Test-Repo", "1.1.0"},
      {{"echo", "-v", "1.0.0"}, "Zantrel", "1.0.0"},
      {{"echo", "-r", ""}, "Zantrel", "2.0.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.repo + " " + c.version);
    std::vector<std::string> args = {"plugin", "install"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    // The size is read from the fake binary itself, so the expected text stays right when the
    // binary is rebuilt with another size.
    std::string size = std::to_string(fs::file_size(
        ZtRunner::FakePath("plugin_echo_" + std::string(c.version == "2.0.0"   ? "2_0_0"
                                                        : c.version == "1.1.0" ? "1_1_0"
                                                                               : "1_0_0"))));
    // The look-up line and the attention line repeat the name as typed, such as "ECHO", while the
    // found line uses the spelling of the listing.
    EXPECT_EQ(result.out,
              "Looking up '" + c.args[0] + "' from repository '" + c.repo + "'...\n" +
                  "Plug-in 'echo " + (c.args[0] == "ECHO" ? std::string("1.1.0") : c.version) +
                  "' found in repository '" + c.repo + "'\n" + "Attention: Plugin " + c.args[0] +
                  " is not from official repository or is written by 3rd party. Install and "
                  "use it at your own risk.\n" +
                  "Attempting to download the binary file...\n" + size + " bytes downloaded\n" +
                  "Installing binary...\nOK\n" +
                  ExpectedInstalled("echo", c.version, PluginsDir() + "/echo") + "\n");
    EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", c.version}}));
    // Removes the plug-in so that the next case starts with nothing installed. Otherwise that case
    // would stop at the question about replacing it.
    ASSERT_EQ(zt_.Run({"plugin", "uninstall", "echo"}).exit_code, 0);
  }
}

TEST_F(PluginInstallTest, InstallsFromAURLWhateverNameTheServerGivesAfterNamingTheURL) {
  // The file name offered by the server may be absent, plain or a path that climbs out of its
  // directory. None of them may change the result.
  const std::vector<std::string> dispositions = {"", "attachment; filename=\"echo-1\"",
                                                 "attachment; filename=\"../x\""};
  for (const auto& disposition : dispositions) {
    SCOPED_TRACE(disposition);
    Serve({{"echo", "1.0.0", "plugin_echo_1_0_0", "", disposition}});
    std::string url = RepoURL() + "/bin/echo/1.0.0";
    auto result = zt_.Run({"plugin", "install", url});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    // Only the start is compared. The attention text has to name the URL, because it is printed
    // before the download and the plug-in's name is not known until the binary has been run.
    EXPECT_TRUE(result.out.starts_with("Attention: Plugin " + url +
                                       " is not from official repository or is written by 3rd "
                                       "party. Install and use it at your own risk.\n"
                                       "Attempting to download the binary file...\n"))
        << result.out;
    EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", "1.0.0"}}));
    ASSERT_EQ(zt_.Run({"plugin", "uninstall", "echo"}).exit_code, 0);
  }
  // The download of "../x" stayed inside its own directory (the fixture checks TMPDIR).
  EXPECT_FALSE(fs::exists(tmp_.path() + "/x"));
}

TEST_F(PluginInstallTest, AsksBeforeReplacingAnInstalledPlugin) {
  // Version 1.0.0 is put in place first, so that the repository's 2.0.0 is an update.
  InstallLocal("plugin_echo_1_0_0");
  Serve({{"echo", "2.0.0", "plugin_echo_2_0_0"}});
  const std::string question =
      "Plug-in 'echo 1.0.0' was already installed. Do you want to update it with 'echo 2.0.0' "
      "or not? (yes/no)";
  struct Case {
    std::string answer;
    int exit_code;
    std::string expected;  // in the output
    std::string installed;
  };
  // The cases share one installation and their order matters: the first three must leave 1.0.0 in
  // place, and the last replaces it. Declining is a normal end with exit code 0, while an answer
  // that is neither yes nor no is a failure with exit code 1.
  const std::vector<Case> cases = {
      {"no\n", 0, "Plugin installation was canceled.", "1.0.0"},
      {"\n", 0, "Plugin installation was canceled.", "1.0.0"},
      {"maybe\n", 1, "FAILED", "1.0.0"},
      {"YES\n", 0, "OK\n", "2.0.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The name is typed as "Echo", but the question has to show it as "echo".
    auto result = zt_.Run({"plugin", "install", "Echo", "-r", "Test-Repo"}, c.answer);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out;
    EXPECT_NE(result.out.find(question), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(c.expected), std::string::npos) << result.out;
    EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", c.installed}}));
  }
  // Same version again: the re-install question; -f asks nothing.
  auto again = zt_.Run({"plugin", "install", ZtRunner::FakePath("plugin_echo_2_0_0")}, "n\n");
  // The last case left 2.0.0 installed, so the versions are equal and the wording changes from
  // update to re-install.
  EXPECT_NE(again.out.find("Plug-in 'echo 2.0.0' was already installed. Do you want to re-install "
                           "it or not? (yes/no)"),
            std::string::npos)
      << again.out;
  // This goes from 2.0.0 back to 1.0.0, so -f also allows an older version without a question.
  auto forced = zt_.Run({"plugin", "install", ZtRunner::FakePath("plugin_echo_1_0_0"), "-f"});
  EXPECT_EQ(forced.exit_code, 0) << forced.out;
  EXPECT_EQ(forced.out.find("(yes/no)"), std::string::npos) << forced.out;
  EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", "1.0.0"}}));
}

TEST_F(PluginInstallTest, TheAnswerCoversOnlyThePluginAskedAbout) {
  // Both plug-ins are installed, so each of the two names leads to a question of its own.
  InstallLocal("plugin_echo_1_0_0");
  InstallLocal("plugin_hello_1_0_0");
  // The repository's "echo" binary reports itself as hello 1.1.0.
  Serve({{"echo", "2.0.0", "plugin_hello_1_1_0"}});
  // The "yes" answers the question about echo, asked from the listing before the download. The
  // binary then turns out to be hello, so a new question is needed and takes the "no". If the
  // first answer were carried over, hello would be replaced without consent.
  auto result = zt_.Run({"plugin", "install", "echo", "-r", "Test-Repo"}, "yes\nno\n");
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_NE(result.out.find("Plug-in 'hello 1.0.0' was already installed. Do you want to update "
                            "it with 'hello 1.1.0' or not? (yes/no)"),
            std::string::npos)
      << result.out;
  // Neither plug-in has changed: the yes for echo had no effect, because the binary was not echo.
  EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"echo", "1.0.0"}, {"hello", "1.0.0"}}));
}

TEST_F(PluginInstallTest, EveryRefusalLeavesThePluginsAndTheStoreAsTheyWere) {
  // Something has to be installed beforehand, or a refusal that damaged existing plug-ins would go
  // unnoticed.
  InstallLocal("plugin_hello_1_0_0");
  // Taken once before the loop. Every case is compared with this same state, so the cases must not
  // leave anything behind for each other.
  const auto files = PluginFiles();
  const std::string listed_later = "Use 'zt plugin repo-plugins -r ";
  zt::testing::TempDir scratch;
  // A program that starts but ends with status 3, which must show up in the error text.
  std::string script = scratch.Write("not-a-plugin", "#!/bin/sh\nexit 3\n");
  // The script needs the execute bit. Without it the failure would be about starting the file and
  // not about its exit status.
  fs::permissions(script, fs::perms::owner_all);
  std::string directory = scratch.Path("a-directory");
  fs::create_directories(directory);

  struct Case {
    const char* name;
    // Set-up is stored as a function and called just before the run, because the cases share one
    // server and each needs its own listing. Cases that need no listing pass an empty lambda.
    std::function<void()> serve;
    std::vector<std::string> args;
    std::string error;  // the start of the text after "FAILED"
    // Most cases leave this out and get 1. Wrong usage is told apart by 2.
    int exit_code = 1;
  };
  // The returned lambda runs long after this call has ended, so body and status are captured by
  // value. References would dangle.
  auto listing = [this](std::string body, int status = 200) {
    return [this, body, status] { ServeListing(body, status); };
  };
  auto serve = [this](std::vector<Listed> versions) {
    return [this, versions] { Serve(versions); };
  };
  // The cases follow the installation from arguments to listing, download and the checks on the
  // binary. The message depends on how the request was made: version 1.0.0 without a binary is
  // explained when it was named, but without -v there is just no suitable version. One entry with
  // a bad time spoils the whole listing. "0.7" is newer than "0.6.4", since the parts compare as
  // numbers. The last two Listed values in the checksum and 404 cases set the download status and
  // a wrong checksum.
  const std::vector<Case> cases = {
      {"no argument", [] {}, {}, "Incorrect Usage.", 2},
      {"two arguments", [] {}, {"a", "b"}, "Incorrect Usage.", 2},
      {"unknown repository",
       [] {},
       {"echo", "-r", "Nowhere"},
       "Unable to fetch plug-ins from repository 'Nowhere':\n'Nowhere' does not exist as an "
       "available plug-in repo.\nUse 'zt plugin repos' to list all the added repos."},
      {"listing answers 500",
       listing("{}", 500),
       {"echo", "-r", "Test-Repo"},
       "Unable to fetch plug-ins from repository 'Test-Repo':\n"},
      {"listing is no JSON",
       listing("<html>"),
       {"echo", "-r", "Test-Repo"},
       "Unable to fetch plug-ins from repository 'Test-Repo':\n"},
      {"listing has a bad time",
       listing(R"({"plugins":[{"name":"echo","created":"yesterday"}]})"),
       {"echo", "-r", "Test-Repo"},
       "Unable to fetch plug-ins from repository 'Test-Repo':\n"},
      {"not in the named repository",
       serve({{"echo", "1.0.0", "plugin_echo_1_0_0"}}),
       {"nope", "-r", "Test-Repo"},
       "Plug-in 'nope' was not found in repository 'Test-Repo'.\n" + listed_later + "Test-Repo'"},
      {"neither on disk nor in the default repository",
       serve({{"echo", "1.0.0", "plugin_echo_1_0_0"}}),
       {"nope"},
       "Plug-in nope was not found on disk or in the repository Zantrel.\n" + listed_later +
           "Zantrel' to list plugins available in the repo."},
      {"version not listed",
       serve({{"echo", "1.0.0", "plugin_echo_1_0_0"}}),
       {"echo", "-v", "9.9.9"},
       "Plug-in 'echo 9.9.9' was not found."},
      {"version needs a newer CLI",
       serve({{"echo", "1.0.0", "plugin_echo_1_0_0", "0.7"}}),
       {"echo", "-v", "1.0.0"},
       "Plug-in 'echo 1.0.0' is not available to install:\nThe plug-in requires a minimum CLI "
       "version '0.7'. Current CLI version is '0.6.4'."},
      {"no binary for this platform",
       serve({{"echo", "1.0.0", ""}}),
       {"echo", "-v", "1.0.0"},
       "Plug-in 'echo 1.0.0' is not available to install:\nNo binary is available for your "
       "Linux AMD64 operating system."},
      {"no usable version",
       serve({{"echo", "1.0.0", ""}}),
       {"echo"},
       "Could not find suitable version for plug-in echo."},
      {"checksum differs",
       serve({{"echo", "1.0.0", "plugin_echo_1_0_0", "", "", 200, true}}),
       {"echo"},
       "The downloaded plug-in binary might be corrupt. The computed checksum doesn't match repo "
       "metadata. Try again."},
      {"binary answers 404",
       serve({{"echo", "1.0.0", "plugin_echo_1_0_0", "", "", 404}}),
       {"echo"},
       "Unable to download the plug-in binary from the URL " + RepoURL() +
           "/bin/echo/1.0.0.\nError: Unexpected response code 404\nTry again later."},
      {"FTP URL",
       [] {},
       {"ftp://127.0.0.1/echo"},
       "Unable to download the plug-in binary from the URL ftp://127.0.0.1/echo.\nError: "},
      {"binary fails SendMetadata",
       [] {},
       {script},
       "Unable to obtain plug-in's metadata. Error: exit status 3"},
      {"metadata without a name",
       [] {},
       {ZtRunner::FakePath("plugin_no_name")},
       "Unable to obtain plug-in's name. Ensure that you specified the correct plug-in and try "
       "again."},
      {"name is a path",
       [] {},
       {ZtRunner::FakePath("plugin_path_name")},
       "Plug-in name '../evil' cannot be used as a directory name."},
      {"core namespace",
       [] {},
       {ZtRunner::FakePath("plugin_core_namespace")},
       "Namespace 'resource' in the plug-in being installed already exists."},
      {"name of a built-in plug-in's command",
       [] {},
       {ZtRunner::FakePath("plugin_catalog_search")},
       "Command/alias 'catalog search' in the plug-in being installed is a native command/alias."},
      {"newer CLI needed by the binary",
       [] {},
       {ZtRunner::FakePath("plugin_future_cli")},
       "Plug-in being installed requires a minimum CLI version 9.0.0. Current CLI version is "
       "0.6.4. Run 'zt update' to update your CLI and try again."},
      {"a directory",
       [] {},
       {directory},
       "Unable to copy the plug-in binary to the temporary location. Error: " + directory +
           " is not a regular file.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the run, because the program fetches the listing while it runs.
    c.serve();
    std::vector<std::string> args = {"plugin", "install"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    // Progress lines may precede the mark and differ between cases, so the error text is located
    // by searching and not by a fixed position.
    std::size_t failed = result.out.find("FAILED\n");
    ASSERT_NE(failed, std::string::npos) << result.out;
    if (c.exit_code == 1) {
      // 7 is the length of "FAILED" and its line feed. Only as many characters as the case gives
      // are compared, so a case can leave out an ending that comes from a parser or the network.
      EXPECT_EQ(result.out.substr(failed + 7, c.error.size()), c.error) << result.out;
    }
    // Files and store are checked separately, since a half-finished installation could change one
    // and not the other.
    EXPECT_EQ(PluginFiles(), files);
    EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"hello", "1.0.0"}}));
    // Downloads and copies made before the refusal must be gone as well, so a failed installation
    // leaves nothing in the temporary directory.
    EXPECT_TRUE(fs::is_empty(tmp_.path()));
  }
}

}  // namespace
}  // namespace zt::commands::plugin::testing
