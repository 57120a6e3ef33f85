// The replacing writer: a target is replaced whole or not at all, a link under its name is
// replaced and never written through, and the mode is the one asked for.
#include "platform/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>  // umask: these cases are about the POSIX umask itself

#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace zt::platform {
namespace {

// Counts the names directly in the directory, so a leftover temporary shows as one too many. The
// {} is an end iterator.
std::size_t Entries(const testing::TempDir& dir) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

// Sets the umask for a scope and puts the old one back at its end, also when a failed ASSERT
// returns early. The umask belongs to the whole process, so a leaked one would change the files of
// later tests.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(ReplaceFile, GivesTheModeAskedForOverAnOldFileAndLeavesNoTemporary) {
  // This variable hides the function of the same name, so the calls below need the leading ::.
  ScopedUmask umask(022);
  struct Case {
    unsigned mode;
    // kExact gives the mode whatever the umask; kLessUmask clears the umask's bits: 0644 less 077
    // is 0600.
    ModeRule rule;
    mode_t mask;
    unsigned want;
  } cases[] = {
      {0600, ModeRule::kExact, 022, 0600},
      {0600, ModeRule::kExact, 0277, 0600},  // the umask cannot take the owner's bits
      {0644, ModeRule::kLessUmask, 022, 0644},
      {0644, ModeRule::kLessUmask, 077, 0600},
  };
  for (const auto& c : cases) {
    // The trace prints these in decimal: 0600 shows as 384 and 022 as 18.
    SCOPED_TRACE(std::to_string(c.mode) + " umask " + std::to_string(c.mask));
    testing::TempDir dir;
    // The longer old content would show through if the file were overwritten in place, and its
    // mode of 0666 would show if it were carried over.
    std::string path = dir.Write("site.key", "an old and longer content");
    ASSERT_TRUE(SetFileMode(path, 0666));
    ::umask(c.mask);
    // The case's umask covers this call alone. It is reset before the ASSERT, which may return,
    // and before the next case makes its directory.
    auto replaced = ReplaceFile(path, "new", c.mode, c.rule);
    ::umask(022);
    ASSERT_TRUE(replaced) << replaced.error().message();
    EXPECT_EQ(dir.Read("site.key"), "new");
    EXPECT_EQ(*FileMode(path), c.want);
    EXPECT_EQ(Entries(dir), 1u);
  }
}

TEST(ReplaceFile, ReplacesALinkUnderTheNameAndLeavesItsTargetAlone) {
  testing::TempDir dir;
  std::string target = dir.Write("elsewhere", "keep me");
  ASSERT_TRUE(SetFileMode(target, 0644));
  std::string link = dir.Path("site.key");
  std::filesystem::create_symlink(target, link);
  ASSERT_TRUE(ReplaceFile(link, "secret", 0600, ModeRule::kExact));
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(dir.Read("site.key"), "secret");
  EXPECT_EQ(*FileMode(link), 0600u);
  EXPECT_EQ(dir.Read("elsewhere"), "keep me");
  // Had the mode been set through the link, the target would now be 0600.
  EXPECT_EQ(*FileMode(target), 0644u);
}

TEST(ReplacingFile, AnUncommittedFileLeavesTheOldOneWholeAndNoTemporary) {
  testing::TempDir dir;
  std::string path = dir.Write("site.crt", "old");
  {
    auto pending = ReplacingFile::Prepare(path, 0644, ModeRule::kLessUmask);
    ASSERT_TRUE(pending) << pending.error().message();
    // The temporary already stands beside the target. The end of this block destroys the pending
    // file uncommitted, which must remove it.
    EXPECT_EQ(Entries(dir), 2u);
  }
  EXPECT_EQ(dir.Read("site.crt"), "old");
  EXPECT_EQ(Entries(dir), 1u);
}

TEST(ReplaceFile, FailuresNameTheTargetAndLeaveNothingBehind) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.Path("site.crt"));
  // A file cannot be renamed over a directory, so this fails at the last step, when the temporary
  // already exists.
  auto over_directory = ReplaceFile(dir.Path("site.crt"), "x", 0644, ModeRule::kLessUmask);
  ASSERT_FALSE(over_directory);
  // Only the start is compared, leaving the system's own wording of the reason open.
  EXPECT_TRUE(over_directory.error().message().starts_with("rename " + dir.Path("site.crt") + ": "))
      << over_directory.error().message();
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("site.crt")));
  // The one entry is the directory itself.
  EXPECT_EQ(Entries(dir), 1u);

  // Here the first step fails, and the message names the target asked for, not a temporary's name.
  auto missing = ReplaceFile(dir.Path("missing/site.crt"), "x", 0644, ModeRule::kLessUmask);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(),
            "open " + dir.Path("missing/site.crt") + ": No such file or directory");
  EXPECT_EQ(missing.error().kind(), ErrorKind::kNotFound);
}

}  // namespace
}  // namespace zt::platform
