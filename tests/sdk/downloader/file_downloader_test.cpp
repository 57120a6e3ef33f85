/*
 * Checks how a download gets its file name, what is left on disk afterwards and what the result
 * reports. The name helpers and the bar's Render are called directly; the rest runs real HTTP
 * exchanges against a fake server owned by the fixture. Each such test registers routes first,
 * then downloads into a temporary directory and compares the returned path, size and error with
 * the file itself. Files stay in that directory for the length of a test, and an existing file is
 * an error, so repeated downloads need fresh names.
 */
#include "sdk/downloader/file_downloader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "sdk/http/http_fixture.h"
#include "support/temp_dir.h"

namespace zt::sdk::downloader {
namespace {

using ::testing::HasSubstr;
using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::TempDir;

// The match is exact and case-sensitive: FILENAME and the extended filename* form both yield an
// empty name. A semicolon ends the parameter even inside quotes, so "a;b.exe" gives a.
TEST(FileNameFromContentDisposition, TakesTheFirstPlainFilenameParameter) {
  struct Case {
    std::string value;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"attachment; filename=\"zt-installer.exe\"", "zt-installer.exe"},
      {"attachment; filename=zt-installer.exe", "zt-installer.exe"},
      {"attachment; FILENAME=\"x.exe\"", ""},
      {"attachment; filename*=UTF-8''x.exe", ""},
      {"attachment; filename=\"a;b.exe\"", "a"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNameFromContentDisposition(c.value), c.name) << c.value;
}

TEST(FileNameFromUrl, TakesTheLastElementOfTheCleanedPath) {
  EXPECT_EQ(FileNameFromUrl("https://h/downloads/zt%20cli.tgz?x=1"), "zt cli.tgz");
  // Cleaning drops the empty and "." elements and lets ".." cancel c, which leaves /a/b/d.bin.
  EXPECT_EQ(FileNameFromUrl("https://h/a//b/./c/../d.bin"), "d.bin");
  EXPECT_EQ(FileNameFromUrl("https://h/dir/"), "dir");
  EXPECT_EQ(FileNameFromUrl("https://h/"), "");
  EXPECT_EQ(FileNameFromUrl("https://h"), "");
  EXPECT_EQ(PlainFileName("../../etc/passwd"), "passwd");
  // Backslashes count as separators too, whatever the platform, so a Windows-style path cannot
  // keep its directories.
  EXPECT_EQ(PlainFileName("..\\..\\evil.exe"), "evil.exe");
  EXPECT_EQ(PlainFileName(".."), "");
  // The explicit length carries the NUL into the string. What stands before it is "..", which a C
  // file call would take for the parent directory, so no name may come out.
  EXPECT_EQ(PlainFileName(std::string("..\0.tgz", 6)), "");
}

class FileDownloaderTest : public ::testing::Test {
 protected:
  FileDownloaderTest() {
    downloader_.SaveDir = dir_.path();
    downloader_.Client = http::testing::TrustingClient();
  }
  std::string Url(const std::string& path) const { return platform_.https_url() + path; }

  // Members are destroyed in reverse order, so the downloader goes before the directory and the
  // server it works with.
  FakePlatform platform_;
  TempDir dir_;
  FileDownloader downloader_;
};

TEST_F(FileDownloaderTest, NamesTheFileAfterTheServerOrTheFinalUrl) {
  platform_.Route("GET", "/named",
                  FakeResponse(200, "one", "application/octet-stream")
                      .Header("Content-Disposition", "attachment; filename=\"../../escape.bin\""));
  platform_.Route("GET", "/old/location",
                  FakeResponse(302, "", "").Header("Location", "/files/zt-0.6.4.tgz"));
  platform_.Route("GET", "/files/zt-0.6.4.tgz", FakeResponse(200, "two", "application/gzip"));
  platform_.Route("GET", "/", FakeResponse(200, "<html/>", "text/html"));
  struct Case {
    std::string path;
    std::string name;
    std::string file;
    std::string content;
  };
  // The rows share one directory. /named is fetched twice, and the second fetch succeeds because
  // the caller's name, chosen.bin, wins over the header and avoids the escape.bin already there.
  // The redirected row is named after the address it ended at, not /old/location.
  const std::vector<Case> cases = {
      {"/named", "", "escape.bin", "one"},
      {"/old/location", "", "zt-0.6.4.tgz", "two"},
      {"/", "", "index.html", "<html/>"},
      {"/named", "chosen.bin", "chosen.bin", "one"},
  };
  for (const auto& c : cases) {
    Downloaded downloaded = downloader_.DownloadTo(Url(c.path), c.name);
    ASSERT_FALSE(downloaded.error) << downloaded.error->message();
    EXPECT_EQ(downloaded.path, dir_.Path(c.file));
    EXPECT_EQ(downloaded.size, static_cast<std::int64_t>(c.content.size()));
    EXPECT_EQ(dir_.Read(c.file), c.content);
  }
  struct stat info {};
  ASSERT_EQ(::stat(dir_.Path("escape.bin").c_str(), &info), 0);
  // The mask strips the file type bits from st_mode, leaving the permissions: read and write for
  // the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(platform_.LastRequest().Header("User-Agent"), "zantrel-cli");
}

TEST_F(FileDownloaderTest, KeepsTheCallersUserAgent) {
  platform_.Route("GET", "/f.bin", FakeResponse(200, "x", "application/octet-stream"));
  downloader_.DefaultHeader =
      http::Header{{"User-Agent", "Zantrel CLI 0.6.4 / linux "}, {"Accept-Language", "en"}};
  ASSERT_FALSE(downloader_.Download(Url("/f.bin")).error);
  // The server drops the blank at the end of a field value, as HTTP parsers do.
  EXPECT_EQ(platform_.LastRequest().Header("User-Agent"), "Zantrel CLI 0.6.4 / linux");
  EXPECT_EQ(platform_.LastRequest().Header("Accept-Language"), "en");
}

TEST_F(FileDownloaderTest, ReportsFailuresAndNeverReplacesAFile) {
  platform_.Route("GET", "/f.bin", FakeResponse(200, "new", "application/octet-stream"));
  platform_.Route("GET", "/partial.bin", FakeResponse(206, "x", "application/octet-stream"));
  FakeResponse cut(200, "half", "application/octet-stream");
  // Promising 100 bytes and sending 4 makes the body end early.
  cut.declared_length = 100;
  platform_.Route("GET", "/cut.bin", cut);
  dir_.Write("f.bin", "old");

  Downloaded existing = downloader_.Download(Url("/f.bin"));
  ASSERT_TRUE(existing.error);
  // The path is reported although nothing was written, so a caller can tell which file was in the
  // way.
  EXPECT_EQ(existing.path, dir_.Path("f.bin"));
  EXPECT_EQ(existing.size, 0);
  EXPECT_THAT(existing.error->message(), HasSubstr("File exists"));
  EXPECT_EQ(dir_.Read("f.bin"), "old");

  Downloaded partial = downloader_.Download(Url("/partial.bin"));
  ASSERT_TRUE(partial.error);
  EXPECT_EQ(partial.error->message(), "Unexpected response code 206");
  // A 206 is turned down before a file is created, hence the empty path.
  EXPECT_EQ(partial.path, "");
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("partial.bin")));

  Downloaded broken = downloader_.Download(Url("/cut.bin"));
  ASSERT_TRUE(broken.error);
  EXPECT_EQ(broken.error->message(), "unexpected EOF");
  // An interrupted body leaves its file behind, and size counts the bytes that arrived.
  EXPECT_EQ(broken.size, 4);
  EXPECT_EQ(dir_.Read("cut.bin"), "half");

  Downloaded bad = downloader_.Download("http://h/%zz");
  ASSERT_TRUE(bad.error);
  EXPECT_THAT(bad.error->message(), ::testing::StartsWith("download request error: "));
}

TEST_F(FileDownloaderTest, DrawsTheProgressBarAndEndsItsLine) {
  std::string content(200000, 'z');
  platform_.Route("GET", "/big.bin", FakeResponse(200, content, "application/octet-stream"));
  std::ostringstream drawn;
  downloader_.ProgressDisplay = std::make_shared<ProgressBar>(drawn, true);
  Downloaded downloaded = downloader_.Download(Url("/big.bin"));
  ASSERT_FALSE(downloaded.error);
  EXPECT_EQ(downloaded.size, 200000);
  std::string text = drawn.str();
  // The last frame shows the full count and is followed by a newline, so later output starts on
  // its own line.
  EXPECT_THAT(text, HasSubstr("\r" + ProgressBar::Render(200000, 200000) + "\n"));
  EXPECT_TRUE(text.ends_with("\n"));

  std::ostringstream silent;
  downloader_.ProgressDisplay = std::make_shared<ProgressBar>(silent, false);
  ASSERT_FALSE(downloader_.DownloadTo(Url("/big.bin"), "again.bin").error);
  EXPECT_EQ(silent.str(), "");
}

TEST(ProgressBar, ShowsTheShareDoneOrTheBytesAlone) {
  // 512 of 1024 is half, so 50%. With a total of -1 there is no share to show, and 3 * 1024 * 1024
  // bytes print as 3.0 MiB alone.
  EXPECT_EQ(ProgressBar::Render(512, 1024),
            "[===============>              ]  50% 512 B / 1.0 KiB");
  EXPECT_EQ(ProgressBar::Render(3 * 1024 * 1024, -1), "3.0 MiB");
}

TEST_F(FileDownloaderTest, RemovesItsDirectory) {
  TempDir parent;
  // Write puts a file in downloads, so RemoveDir has to delete a directory that is not empty.
  downloader_.SaveDir = parent.Write("downloads/a.bin", "x");
  downloader_.SaveDir = parent.Path("downloads");
  ASSERT_TRUE(downloader_.RemoveDir());
  EXPECT_FALSE(std::filesystem::exists(parent.Path("downloads")));
}

}  // namespace
}  // namespace zt::sdk::downloader
