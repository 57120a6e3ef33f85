/*
 * Drives an update from the release record to the started installer against a local fake server.
 * PublishRelease sets up the record and the file it points to, Update builds an installer around
 * canned answers and runs it once, and SavedInstaller and WaitForMarker then look on disk for the
 * download and for the trace its run leaves. Routes must be in place before Update is called,
 * since the requests are made inside it. The tests cover the launch question, the checksum, the
 * platform choice, the https rule and certificate checks.
 */
#include "runtime/cli_installer/installer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/files.h"
#include "runtime/process/checksum.h"
#include "runtime/process/process.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace zt::runtime::cli_installer {
namespace {

namespace fs = std::filesystem;
namespace core_config = sdk::configuration::core_config;

// Goes through a scratch file because the checksum function takes a path. The file lies beside tmp
// and not in it, so SavedInstaller doesn't come across it. A failed calculation gives an empty
// string.
std::string Sha1Of(const testing::TempDir& dir, const std::string& content) {
  auto digest = runtime::process::CalculateFileSha1(dir.Write("sha-input", content));
  return digest ? runtime::process::Sha1Hex(*digest) : "";
}

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = core_config::NewCoreConfigFromPath(dir_.Path("cf/config.json"),
                                                 dir_.Path("config.json"), nullptr);
    // SavedInstaller iterates over this directory, and directory_iterator throws when it is
    // missing.
    fs::create_directories(dir_.Path("tmp"));
    // The fake installer: leaves a marker with its arguments when it runs, renamed into
    // place whole so that a waiting test never reads it half written.
    installer_body_ = "#!/bin/sh\necho \"started $#\" > '" + dir_.Path("marker.part") +
                      "' && mv '" + dir_.Path("marker.part") + "' '" + dir_.Path("marker") + "'\n";
  }

  // Publishes a record whose single binary is keyed by the platform the test runs on, so the
  // updater finds a match. A second call has to take the place of the first record, as
  // OnlyHttpsIsFollowed relies on.
  void PublishRelease(const std::string& checksum, const std::string& binary_url = "") {
    // The default address has an escaped space and an ampersand in its file name, while the saved
    // file is still called zt-installer: the name on disk doesn't come from the URL.
    std::string url =
        binary_url.empty() ? platform_.https_url() + "/files/zt%20installer&x.exe" : binary_url;
    platform_.Route("GET", "/dl/versions/latest",
                    testing::FakeResponse(200, R"({"version":"0.7.0","date":"2018-01-01",
                      "Binaries":{")" + std::string(runtime::process::DeterminePlatform()) +
                                                   R"(":{"url":")" + url + R"(","checksum":")" +
                                                   checksum + R"("}}})"));
    // Any path under /files/ serves the same script, so tests can vary the URL without adding a
    // route.
    platform_.Route("GET", "/files/*", testing::FakeResponse(200, installer_body_, ""));
  }

  // The answers are the text the user would type at the launch question. Input, UI and installer
  // are local and last for this one call, while out_ belongs to the fixture and keeps growing over
  // several calls.
  Status Update(bool force, const std::string& answers = "",
                const std::string& download_page = "") {
    sdk::terminal::StringInput input(answers);
    auto ui = sdk::terminal::NewUI(input, out_);
    InstallerOptions options;
    std::string ca = platform_.ca_file();
    // The transport sees just the fake server's CA file. Other names read as unset, so proxy
    // settings of the machine don't reach the test. The path is captured by value because options
    // holds the function beyond this statement.
    options.transport.env = [ca](std::string_view name) -> std::optional<std::string> {
      if (name == "SSL_CERT_FILE") return ca;
      return std::nullopt;
    };
    options.tmp_dir = dir_.Path("tmp");
    Installer installer(*ui, *config_,
                        download_page.empty() ? platform_.https_url() + "/dl" : download_page,
                        options);
    return installer.Update(force);
  }

  std::string SavedInstaller() {
    // Each download sits in a subdirectory of tmp, so the file is looked for one level down. The
    // order of iteration is unspecified, which makes the result definite just when a single
    // download is there.
    for (const auto& entry : fs::directory_iterator(dir_.Path("tmp"))) {
      std::string candidate = (entry.path() / "zt-installer").string();
      if (fs::exists(candidate)) return candidate;
    }
    return "";
  }

  // The script runs as its own process and may write the marker after Update has returned. Polling
  // allows 1000 steps of 10 ms, about ten seconds, and the last check decides the result.
  bool WaitForMarker() {
    for (int attempt = 0; attempt < 1000 && !fs::exists(dir_.Path("marker")); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(dir_.Path("marker"));
  }

  testing::TempDir dir_;
  testing::FakePlatform platform_;
  std::unique_ptr<core_config::ReadWriter> config_;
  std::ostringstream out_;
  std::string installer_body_;
};

TEST_F(InstallerTest, ForcedUpdateDownloadsChecksAndStartsTheInstaller) {
  PublishRelease(Sha1Of(dir_, installer_body_));
  config_->SetSSLDisabled(true);  // the updater checks certificates all the same
  ASSERT_TRUE(Update(true));
  std::string saved = SavedInstaller();
  ASSERT_FALSE(saved.empty());
  // Comparing the whole output also proves that a forced update asks no question.
  EXPECT_EQ(out_.str(), "Installing version '0.7.0'...\nDownloading...\n" +
                            std::to_string(installer_body_.size()) +
                            " bytes downloaded\nSaved in " + saved + "\n\n");
  ASSERT_TRUE(WaitForMarker());
  // The script writes its argument count, so 0 shows that it was launched without arguments.
  EXPECT_EQ(dir_.Read("marker"), "started 0\n");
  // The mask leaves the permission bits and drops the file type. A file that can't be examined
  // counts as mode 0 and fails the comparison.
  EXPECT_EQ(platform::FileMode(saved).value_or(0) & 0777, 0755u);

  auto metadata = platform_.RequestsTo("GET", "/dl/versions/latest");
  ASSERT_EQ(metadata.size(), 1u);
  EXPECT_FALSE(metadata[0].HasHeader("User-Agent"));
  EXPECT_FALSE(metadata[0].HasHeader("Accept-Language"));
}

TEST_F(InstallerTest, DecliningKeepsTheDownloadAndStartsNothing) {
  PublishRelease(Sha1Of(dir_, installer_body_));
  // Declining is a normal outcome, so the status is still a success.
  ASSERT_TRUE(Update(false, "no\n"));
  EXPECT_NE(out_.str().find("Do you want to launch CLI installer? (yes/no) [yes]"),
            std::string::npos);
  EXPECT_NE(out_.str().find("Installation was canceled.\n"), std::string::npos);
  // The question comes after the download, which is why the file is there although nothing was
  // installed.
  EXPECT_FALSE(SavedInstaller().empty());
  EXPECT_FALSE(fs::exists(dir_.Path("marker")));
}

TEST_F(InstallerTest, AnEmptyAnswerLaunchesTheInstaller) {
  PublishRelease(Sha1Of(dir_, installer_body_));
  // An empty line takes the default shown in brackets, which is yes.
  ASSERT_TRUE(Update(false, "\n"));
  EXPECT_TRUE(WaitForMarker());
}

TEST_F(InstallerTest, AChecksumMismatchIsReportedAndNothingStarts) {
  std::string upper = Sha1Of(dir_, installer_body_);
  // The digest is correct except for its letter case, so the mismatch expected below shows that
  // checksums are compared exactly. The cast to unsigned char is needed because toupper is
  // undefined for negative values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  PublishRelease(upper);
  auto status = Update(true);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(),
            "The downloaded binary is possibly corrupt. The computed checksum doesn't match its "
            "metadata.");
  // The rejected file stays on disk, but it isn't started.
  EXPECT_FALSE(SavedInstaller().empty());
  EXPECT_FALSE(fs::exists(dir_.Path("marker")));
}

TEST_F(InstallerTest, NoBinaryForThisPlatformDownloadsNothing) {
  platform_.Route("GET", "/dl/versions/latest",
                  testing::FakeResponse(200, R"({"version":"0.7.0","Binaries":{"other":{}}})"));
  auto status = Update(true);
  ASSERT_FALSE(status);
  EXPECT_NE(status.error().message().find("No binary is available for your "), std::string::npos);
  EXPECT_NE(status.error().message().find(" AMD64 operating system."), std::string::npos);
  EXPECT_EQ(out_.str(), "Installing version '0.7.0'...\n");
  // The one request is for the record. The version line is printed before the binary is chosen, so
  // it appears even though the update fails.
  EXPECT_EQ(platform_.RequestCount(), 1u);
}

TEST_F(InstallerTest, OnlyHttpsIsFollowed) {
  auto page = Update(true, "", platform_.http_url() + "/dl");
  ASSERT_FALSE(page);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the cause after it open.
  EXPECT_EQ(page.error().message().rfind("An error occurred when fetching latest CLI info:\n", 0),
            0u);
  EXPECT_EQ(platform_.RequestCount(), 0u);

  // Now the record comes over https and the binary's address alone is plain http, so the refusal
  // happens one step later and with a different message.
  PublishRelease(Sha1Of(dir_, installer_body_), platform_.http_url() + "/files/zt.exe");
  auto binary = Update(true);
  ASSERT_FALSE(binary);
  EXPECT_EQ(binary.error().message(),
            "An error occurred when downloading the binary:\nonly https URLs are accepted: " +
                platform_.http_url() + "/files/zt.exe\nTry again later.");
  EXPECT_TRUE(platform_.RequestsTo("GET", "/files/zt.exe").empty());

  // A redirect to plain http is refused as well.
  platform_.Route(
      "GET", "/files/redirect",
      testing::FakeResponse(302, "").Header("Location", platform_.http_url() + "/files/zt.exe"));
  PublishRelease(Sha1Of(dir_, installer_body_), platform_.https_url() + "/files/redirect");
  EXPECT_FALSE(Update(true));
  EXPECT_TRUE(platform_.RequestsTo("GET", "/files/zt.exe").empty());
}

TEST_F(InstallerTest, AFailedReleaseRecordNamesTheCause) {
  platform_.Route("GET", "/dl/versions/latest", testing::FakeResponse(500, "broken", "text/plain"));
  auto status = Update(true);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(),
            "An error occurred when fetching latest CLI info:\nError response from server. Status "
            "code: 500; message: broken");
}

TEST(InstallerCertificates, AnUntrustedServerIsRefusedEvenWithSSLDisabled) {
  testing::TempDir dir;
  // With a self-signed certificate and an environment that names no CA file, nothing vouches for
  // this server.
  testing::FakePlatform platform(testing::FakePlatformOptions{.self_signed = true});
  platform.Route("GET", "/dl/versions/latest", testing::FakeResponse(200, R"({"version":"1"})"));
  auto config = core_config::NewCoreConfigFromPath(dir.Path("cf/config.json"),
                                                   dir.Path("config.json"), nullptr);
  config->SetSSLDisabled(true);
  sdk::terminal::StringInput input("");
  std::ostringstream out;
  auto ui = sdk::terminal::NewUI(input, out);
  InstallerOptions options;
  options.transport.env = [](std::string_view) { return std::optional<std::string>(); };
  options.tmp_dir = dir.path();
  auto status = Installer(*ui, *config, platform.https_url() + "/dl", options).Update(true);
  ASSERT_FALSE(status);
  EXPECT_NE(status.error().message().find("certificate"), std::string::npos)
      << status.error().message();
  // The connection fails before the record is read, so no version is known and not even the first
  // progress line is printed.
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace zt::runtime::cli_installer
