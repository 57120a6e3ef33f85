/*
 * Checks the pieces an update is built from: reading the release record, picking the binary for a
 * platform, judging a URL, naming the installer file and clearing old downloads. Apart from the
 * clearing they work on values in memory. ClearTmp is given the current time as an argument, so
 * the test can set exact ages instead of waiting.
 */
#include "runtime/cli_installer/release.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace zt::runtime::cli_installer {
namespace {

namespace fs = std::filesystem;

TEST(CLIRecord, ReadsKeysWithoutRegardToLetterCase) {
  CLI cli;
  // The keys mix letter cases on purpose, "date" fills CreatedAt, and the unknown "extra" is
  // passed over without an error.
  ASSERT_TRUE(toolkit::DecodeJson(R"({"Version":"0.7.0","date":"2018-01-02","extra":1,
      "binaries":{"win64":{"URL":"https://dl.example/zt.exe","checksum":"abc"}}})",
                                  &cli));
  EXPECT_EQ(cli.Version, "0.7.0");
  EXPECT_EQ(cli.CreatedAt, "2018-01-02");
  // Checked first because operator[] would insert an empty entry for a missing key.
  ASSERT_EQ(cli.Binaries.count("win64"), 1u);
  EXPECT_EQ(cli.Binaries["win64"].Url, "https://dl.example/zt.exe");
  EXPECT_EQ(cli.Binaries["win64"].Checksum, "abc");
}

TEST(GetDownloadURLAndChecksum, NeedsAnExactPlatformKey) {
  // Unlike the field names of the record, platform keys are compared exactly: "Win64" doesn't
  // answer a request for "win64".
  std::map<std::string, CLIBinary> binaries = {{"Win64", {"https://a/zt.exe", "c1"}},
                                               {"linux64", {"https://a/zt", "c2"}}};
  auto found = GetDownloadURLAndChecksum(binaries, "linux64", "linux", "amd64");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Url, "https://a/zt");
  EXPECT_EQ(found->Checksum, "c2");
  auto missing = GetDownloadURLAndChecksum(binaries, "win64", "windows", "amd64");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(),
            "No binary is available for your Windows AMD64 operating system.");
}

TEST(IsHttpsURL, AcceptsOnlyHttpsWithAHost) {
  const std::pair<const char*, bool> cases[] = {
      {"https://download.example/versions", true},
      {"HTTPS://download.example", true},
      {"http://download.example", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https:///path", false},
      {"download.example/https://x", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(IsHttpsURL(url), ok) << url;
}

TEST(InstallerFileName, IsFixedPerPlatform) {
  EXPECT_EQ(InstallerFileName(platform::kWindowsExecutableSuffix), "zt-installer.exe");
  EXPECT_EQ(InstallerFileName(""), "zt-installer");
}

// Sets the modification time of the path itself (a link is not followed).
void SetModified(const std::string& path, std::int64_t unix_seconds) {
  // utimensat takes the access time first and the modification time second; both get the same
  // value.
  timespec times[2] = {{static_cast<time_t>(unix_seconds), 0},
                       {static_cast<time_t>(unix_seconds), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(ClearTmp, RemovesEntriesOlderThanADayWithoutFollowingLinks) {
  testing::TempDir dir;
  const std::int64_t now = 1700000000;
  const std::int64_t hour = 3600;
  std::string tmp = dir.Path("tmp");
  std::string kept_outside = dir.Write("outside/keep.txt", "precious");
  dir.Write("tmp/zt_old/zt-installer", "x");
  dir.Write("tmp/zt_new/zt-installer", "y");
  dir.Write("tmp/old-file", "z");
  fs::create_directory_symlink(dir.Path("outside"), dir.Path("tmp/old-link"));
  // The times are set after all files are written, since adding an entry to a directory renews its
  // modification time. With a limit of 24 hours, 25 is removed and 23 is kept.
  SetModified(dir.Path("tmp/zt_old"), now - 25 * hour);
  SetModified(dir.Path("tmp/zt_new"), now - 23 * hour);
  SetModified(dir.Path("tmp/old-file"), now - 25 * hour);
  SetModified(dir.Path("tmp/old-link"), now - 25 * hour);
  // The link's target is made old too, so its survival can't be put down to its age.
  SetModified(dir.Path("outside"), now - 25 * hour);

  ClearTmp(tmp, now);
  EXPECT_FALSE(fs::exists(dir.Path("tmp/zt_old")));
  EXPECT_FALSE(fs::exists(dir.Path("tmp/old-file")));
  // symlink_status looks at the link itself, so a link left behind with its target gone would
  // still be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path("tmp/old-link"))));
  EXPECT_TRUE(fs::exists(dir.Path("tmp/zt_new/zt-installer")));
  EXPECT_EQ(dir.Read("outside/keep.txt"), "precious");

  ClearTmp(dir.Path("no-such-dir"), now);  // passed over without a word
}

}  // namespace
}  // namespace zt::runtime::cli_installer
