/*
 * Runs zt against fake hosts to check its update command and the version check that follows
 * setting an API endpoint. The base fixture publishes version 0.7.0 with a small shell script as
 * the installer, and the marker file that script writes tells whether it was started. The
 * version-check fixture builds on it, because accepting the offered update goes through the same
 * download. A test that needs other versions or a failing service changes the routes before it
 * runs the command.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "commands/root/root_fixture.h"
#include "runtime/process/checksum.h"
#include "runtime/process/process.h"
#include "support/temp_dir.h"

namespace zt::commands::root {
namespace {

using testing::RootCommandTest;
using zt::testing::FakeResponse;
using zt::testing::ZtResult;

// The CLI information and a published release whose installer, when started, leaves a
// marker file.
class UpdateTest : public RootCommandTest {
 protected:
  UpdateTest() {
    RouteCLIInfo("0.7.0", "");
    installer_ = "#!/bin/sh\necho started > '" + marker_ + "'\n";
    // The checksum is taken from a file holding the same text that is served as the installer
    // below, so the two match.
    std::string checksum = runtime::process::Sha1Hex(
        *runtime::process::CalculateFileSha1(scratch_.Write("installer", installer_)));
    platform_.RouteForHost(
        testing::kCLIInfoHost, "GET", "/download/versions/latest",
        FakeResponse{200, R"({"version":"0.7.0","date":"2018-01-01","Binaries":{")" +
                              std::string(runtime::process::DeterminePlatform()) +
                              R"(":{"url":"https://)" + testing::kCLIInfoHost +
                              R"(/files/zt-installer","checksum":")" + checksum + R"("}}})"});
    platform_.RouteForHost(testing::kCLIInfoHost, "GET", "/files/zt-installer",
                           FakeResponse{200, installer_, ""});
  }

  // The output with the temporary directory of the saved installer named <saved>.
  std::string Masked(const std::string& out) const {
    // The pattern stops at the line end, so the text after the saved path is still compared.
    return std::regex_replace(out, std::regex("Saved in " + zt_.config_dir() + "/tmp/[^\n]*"),
                              "Saved in <saved>");
  }

  std::string Downloaded() const {
    return "Installing version '0.7.0'...\nDownloading...\n" + std::to_string(installer_.size()) +
           " bytes downloaded\nSaved in <saved>\n";
  }

  // The installer may still be starting when zt has returned, so this polls for the marker, 1000
  // times 10 ms or about ten seconds at most.
  bool InstallerStarted() const {
    for (int i = 0; i < 1000 && !std::filesystem::exists(marker_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(marker_);
  }

  // Has to stay above the marker path: members are initialised in declaration order, and that path
  // is made from this directory.
  zt::testing::TempDir scratch_;
  std::string marker_ = scratch_.Path("marker");
  std::string installer_;
};

TEST_F(UpdateTest, UpToDateNeedsNoUpdate) {
  RouteCLIInfo("0.6.4", "9.0.0");  // the minimum plays no part here
  ZtResult result = Zt({"update"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Checking for updates...\nNo update required. Your CLI is already up-to-date.\n");
}

// The declined run comes first because the marker would remain from the forced one. The question
// follows the download, so the file is fetched and saved in both runs.
TEST_F(UpdateTest, TheInstallerAsksUnlessForced) {
  ZtResult declined = Zt({"update"}, "no\n");
  EXPECT_EQ(declined.exit_code, 0) << declined.err;
  EXPECT_EQ(Masked(declined.out), "Checking for updates...\n" + Downloaded() +
                                      "Do you want to launch CLI installer? (yes/no) [yes]> no\n" +
                                      "Installation was canceled.\n");
  EXPECT_FALSE(std::filesystem::exists(marker_));

  ZtResult forced = Zt({"update", "-f"});
  EXPECT_EQ(forced.exit_code, 0) << forced.err;
  EXPECT_EQ(Masked(forced.out), "Checking for updates...\n" + Downloaded() + "\n");
  EXPECT_TRUE(InstallerStarted());
}

TEST_F(UpdateTest, AnUnreachableInformationServiceFails) {
  // The percent sign has to come through unchanged, so the server's text may not serve as a format
  // string.
  platform_.RouteForHost(testing::kCLIInfoHost, "GET", "/info", FakeResponse{503, "100% busy"});
  ZtResult result = Zt({"update"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out,
            "Checking for updates...\nFAILED\nAn error occurred when retrieving CLI "
            "info:\nError response from server. Status code: 503; message: 100% busy"
            "\nTry again later.\n\n");
}

// The check that runs after `api` sets an endpoint.
class VersionCheckTest : public UpdateTest {
 protected:
  std::string ApiOutput() const {
    return "Setting api endpoint to " + Url("api") + "...\nOK\n\nAPI endpoint: " + Url("api") +
           " (CF API version: 2.92.0)\nNot logged in. Use 'zt login' to log in.\n";
  }
  static constexpr const char* kTip =
      "\nTIP: use 'zt config --check-version=false' to disable version check.\n";
};

// The setting is saved by the first command and read by the second. An empty tunnel list shows
// that the information host was not contacted.
TEST_F(VersionCheckTest, DisabledAsksNothing) {
  ASSERT_EQ(Zt({"config", "--check-version", "false"}).exit_code, 0);
  ZtResult result = Zt({"api", Url("api")});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, ApiOutput());
  EXPECT_TRUE(relay_.Tunnels().empty());
}

// A failing service ends update with exit code 1, but here the endpoint is already set, so it
// costs a warning and no more.
TEST_F(VersionCheckTest, UnreachableServiceIsOnlyAWarning) {
  platform_.RouteForHost(testing::kCLIInfoHost, "GET", "/info", FakeResponse{500, "{}"});
  ZtResult result = Zt({"api", Url("api")});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out,
            ApiOutput() + "\nWarning: unable to check latest CLI version." + kTip + "\n");
}

// Below the minimum the stronger message wins: 0.6.4 is older than both 0.8.0 and 0.7.0, and the
// text names the required 0.7.0, not the latest.
TEST_F(VersionCheckTest, OutdatedOffersTheUpdate) {
  struct Case {
    const char* name;
    std::string latest;
    std::string minimum;
    std::string message;
  } cases[] = {
      {"newer latest", "0.7.0", "", "A new version of Zantrel CLI is available."},
      {"minimum first", "0.8.0", "0.7.0",
       "The cloud API requires CLI version 0.7.0. You are using version 0.6.4."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RouteCLIInfo(c.latest, c.minimum);
    ZtResult result = Zt({"api", Url("api")}, "no\n");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, ApiOutput() + "\n" + c.message + kTip +
                              "\nDo you want to update? "
                              "(yes/no) [yes]> no\n");
  }
  EXPECT_FALSE(std::filesystem::exists(marker_));
}

// The value serves as latest and minimum alike, so an equal, empty or unreadable version must pass
// both comparisons without a word.
TEST_F(VersionCheckTest, NoUpdateForEqualOrUnreadableVersions) {
  for (const char* latest : {"0.6.4", "", "not-a-version"}) {
    SCOPED_TRACE(latest);
    RouteCLIInfo(latest, latest);
    ZtResult result = Zt({"api", Url("api")});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, ApiOutput());
  }
}

TEST_F(VersionCheckTest, AWrongAnswerEndsTheCheckButNotTheCommand) {
  // Neither yes nor no, so the offer is dropped; the exit code stays 0 and no installer is
  // started.
  ZtResult result = Zt({"api", Url("api")}, "maybe\n");
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_FALSE(std::filesystem::exists(marker_));
}

TEST_F(VersionCheckTest, YesStartsTheInstallerWithoutAskingAgain) {
  // The empty line takes the default, yes, and that answer also covers the launch: the installer's
  // own question does not appear.
  ZtResult result = Zt({"api", Url("api")}, "\n");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(Masked(result.out), ApiOutput() + "\nA new version of Zantrel CLI is available." +
                                    kTip + "\nDo you want to update? (yes/no) [yes]> \n\n" +
                                    Downloaded() + "\n");
  EXPECT_TRUE(InstallerStarted());
}

}  // namespace
}  // namespace zt::commands::root
