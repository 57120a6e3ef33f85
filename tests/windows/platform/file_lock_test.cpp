// The lock beside a configuration file through LockFileEx.
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace zt::platform {
namespace {

using std::chrono::milliseconds;

TEST(WindowsFileLock, OneHolderAtATimeAndTheOthersWaitGivesUpInWords) {
  auto dir = CreateTempDirectory(SystemTempDirectory(), "zt-lock-");
  ASSERT_TRUE(dir) << dir.error().message();
  const std::string path = JoinPath({*dir, "config.json.lock"});
  {
    // A wait of zero suffices here because nobody holds the lock in the fresh directory.
    auto first = FileLock::Acquire(path, milliseconds(0));
    ASSERT_TRUE(first) << first.error().message();
    EXPECT_TRUE(IsRegularFile(path));
    // The first holder lives until the block ends, so this attempt must use up its 30 milliseconds
    // and fail, though both are in one process.
    auto second = FileLock::Acquire(path, milliseconds(30));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().kind(), kLockTimedOut);
    EXPECT_EQ(second.error().message(),
              "lock " + path + ": held by another process for more than 30 milliseconds");
  }
  {
    // Succeeds without waiting only if leaving the block above released the lock.
    auto again = FileLock::Acquire(path, milliseconds(0));
    EXPECT_TRUE(again) << again.error().message();
  }
  // The parent directory was never created, so this failure must not pass for a timeout.
  auto missing =
      FileLock::Acquire(JoinPath({*dir, "missing", "config.json.lock"}), milliseconds(0));
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().kind(), kLockTimedOut);
  EXPECT_TRUE(RemoveTree(*dir));
}

}  // namespace
}  // namespace zt::platform
