#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace zt::platform {
namespace {

TEST(WriteFileAtomically, ReplacesContentAndKeepsMode) {
  testing::TempDir dir;
  std::string path = dir.Write("f.json", "old content that is long");
  ASSERT_TRUE(SetFileMode(path, 0640));
  ASSERT_TRUE(WriteFileAtomically(path, "new", 0600));
  EXPECT_EQ(dir.Read("f.json"), "new");
  EXPECT_EQ(*FileMode(path), 0640u);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteFileAtomically, CreatesNewFileWithGivenMode) {
  testing::TempDir dir;
  std::string path = dir.Path("new.json");
  ASSERT_TRUE(WriteFileAtomically(path, "{}", 0600));
  EXPECT_EQ(*FileMode(path), 0600u);
}

TEST(WriteFileAtomically, FollowsSymbolicLinkToItsTarget) {
  testing::TempDir dir;
  std::string target = dir.Write("real.json", "a");
  std::string link = dir.Path("link.json");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(link, "b", 0600));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(dir.Read("real.json"), "b");
}

// Saves killed before their rename leave "<name>.tmpNNN" files, tokens and all; the next save
// of that file removes them, however young, but never one a live save holds, or another's.
TEST(WriteFileAtomically, RemovesTheTemporariesOfInterruptedSaves) {
  testing::TempDir dir;
  const std::string path = dir.Write("config.json", "old");
  const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  struct Entry {
    std::string name;
    bool old;
    bool kept;
  };
  const Entry entries[] = {
      {"config.json.tmp12345", true, false},     {"config.json.tmp987654321", true, false},
      {"config.json.tmp4242", false, false},     {"config.json.tmp77", true, true},  // locked
      {"config.json.tmpx1", true, true},         {"other.json.tmp1", true, true},
      {"config.json.tmp1234567890", true, true},
  };
  for (const Entry& entry : entries) {
    dir.Write(entry.name, "IAMToken");
    if (entry.old) std::filesystem::last_write_time(dir.Path(entry.name), long_ago);
  }
  int held = ::open(dir.Path("config.json.tmp77").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "new", 0600));
  ::close(held);
  EXPECT_EQ(dir.Read("config.json"), "new");
  for (const Entry& entry : entries) {
    EXPECT_EQ(std::filesystem::exists(dir.Path(entry.name)), entry.kept) << entry.name;
  }
}

// A save killed while it writes (here by the file size limit's signal) leaves a temporary
// that only the owner can read, even beside a file the user opened to others; the next save,
// right after, removes it.
TEST(WriteFileAtomically, ASaveKilledMidWriteLeavesAnOwnerOnlyCopyTheNextSaveRemoves) {
  testing::TempDir dir;
  const std::string path = dir.Write("config.json", "{}");
  ASSERT_TRUE(SetFileMode(path, 0644));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rlimit no_core {
      0, 0
    };
    struct rlimit small {
      64, 64
    };
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::setrlimit(RLIMIT_FSIZE, &small);
    (void)WriteFileAtomically(path, std::string(4096, 'T'), 0600);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().filename() != "config.json") left.push_back(entry.path().string());
  }
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(*FileMode(left[0]), 0600u);
  EXPECT_EQ(dir.Read("config.json"), "{}");

  ASSERT_TRUE(WriteFileAtomically(path, "new", 0600));
  EXPECT_FALSE(std::filesystem::exists(left[0]));
  EXPECT_EQ(dir.Read("config.json"), "new");
  EXPECT_EQ(*FileMode(path), 0644u);
}

// The directory's sync after the rename serves a power cut only: in a directory that this
// process may write but not read (so not open to sync) the file is still replaced, with its
// mode, and the save succeeds.
TEST(WriteFileAtomically, ADirectoryThatCannotBeSyncedStillHasItsFileReplaced) {
  testing::TempDir dir;
  const std::string folder = dir.Path("write-only");
  ASSERT_TRUE(CreateDirectories(folder, 0700));
  const std::string path = dir.Write("write-only/config.json", "old");
  ASSERT_TRUE(SetFileMode(path, 0640));
  ASSERT_TRUE(SetFileMode(folder, 0333));  // written and searched by all, read by none
  testing::RunUnprivileged(
      [&] {
        ASSERT_LT(::open(folder.c_str(), O_RDONLY | O_DIRECTORY), 0);
        Status saved = WriteFileAtomically(path, "new", 0600);
        EXPECT_TRUE(saved) << saved.error().message();
      },
      dir.path());
  ASSERT_TRUE(SetFileMode(folder, 0700));
  EXPECT_EQ(dir.Read("write-only/config.json"), "new");
  EXPECT_EQ(*FileMode(path), 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(WriteFileAtomically, FailsWhenDirectoryIsMissing) {
  testing::TempDir dir;
  auto status = WriteFileAtomically(dir.Path("missing/f.json"), "x", 0600);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().kind(), ErrorKind::kNotFound);
}

TEST(ReadWholeFile, ReportsPermissionDenied) {
  testing::TempDir dir;
  std::string path = dir.Write("secret", "x");
  ASSERT_TRUE(SetFileMode(path, 0));
  testing::RunUnprivileged(
      [&] {
        auto content = ReadWholeFile(path);
        ASSERT_FALSE(content);
        EXPECT_EQ(content.error().kind(), ErrorKind::kPermissionDenied);
      },
      dir.path());
}

TEST(IsWritable, FollowsTheModeForAnOrdinaryUser) {
  testing::TempDir dir;
  std::string writable = dir.Write("writable", "x");
  std::string read_only = dir.Write("read-only", "x");
  ASSERT_TRUE(SetFileMode(writable, 0666));
  ASSERT_TRUE(SetFileMode(read_only, 0444));
  testing::RunUnprivileged(
      [&] {
        EXPECT_TRUE(IsWritable(writable));
        EXPECT_FALSE(IsWritable(read_only));
        EXPECT_FALSE(IsWritable(dir.Path("missing")));
      },
      dir.path());
}

TEST(CreateDirectories, CreatesAncestorsWithMode) {
  testing::TempDir dir;
  std::string path = dir.Path("a/b/c");
  ASSERT_TRUE(CreateDirectories(path, 0700));
  EXPECT_TRUE(IsDirectory(path));
  EXPECT_EQ(*FileMode(dir.Path("a")) & 0777, 0700u);
  EXPECT_TRUE(CreateDirectories(path, 0700));  // existing is fine
}

}  // namespace
}  // namespace zt::platform
