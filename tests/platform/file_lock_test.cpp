/*
 * Checks that a held file lock turns away a second taker, in the same process or another, until
 * its holder goes out of scope or is killed. Acquire takes a path and the longest wait, and gives
 * either an object that holds the lock for its lifetime or an error whose kind and words are
 * compared. The test with a second process uses a pipe to learn when the child has tried the lock.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace zt::platform {
namespace {

using std::chrono::milliseconds;

TEST(FileLock, OneHolderAtATimeAndTheOthersWaitGivesUpInWords) {
  testing::TempDir dir;
  const std::string path = dir.Path("config.json.lock");
  {
    // A wait of zero must still succeed on a free lock.
    auto first = FileLock::Acquire(path, milliseconds(0));
    ASSERT_TRUE(first) << first.error().message();
    EXPECT_EQ(*FileMode(path) & 0777, 0600u);
    struct Case {
      milliseconds wait;
      const char* said;
    };
    // The wording follows the wait's unit: 0 is told in seconds, 30 in milliseconds.
    for (const Case& c :
         {Case{milliseconds(0), "0 seconds"}, Case{milliseconds(30), "30 milliseconds"}}) {
      auto second = FileLock::Acquire(path, c.wait);
      ASSERT_FALSE(second);
      EXPECT_EQ(second.error().kind(), kLockTimedOut);
      EXPECT_EQ(second.error().message(),
                "lock " + path + ": held by another process for more than " + c.said);
    }
  }
  // The end of the block above destroyed the first lock, which is what frees the path.
  auto again = FileLock::Acquire(path, milliseconds(0));
  EXPECT_TRUE(again) << again.error().message();
}

// A holder that is killed cannot let go itself: the system does, at once.
TEST(FileLock, AKilledHolderLeavesTheLockFree) {
  testing::TempDir dir;
  const std::string path = dir.Path("config.json.lock");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    auto held = FileLock::Acquire(path, milliseconds(0));
    // The child reports failure too, so the parent is not left waiting for a byte.
    char byte = held ? 1 : 0;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
    while (true) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent closed its own write end first; if the child died early, this read would return 0
  // instead of blocking.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(byte, 1) << "the child could not take the lock";
  auto while_held = FileLock::Acquire(path, milliseconds(0));
  EXPECT_FALSE(while_held);
  ::kill(child, SIGKILL);
  int status = 0;
  // Once the child is reaped its descriptors are closed, so the next try, with no wait, does not
  // race the kill.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  auto after = FileLock::Acquire(path, milliseconds(0));
  EXPECT_TRUE(after) << after.error().message();
}

TEST(FileLock, ALockFileThatCannotBeMadeIsTheOpensError) {
  testing::TempDir dir;
  auto lock = FileLock::Acquire(dir.Path("missing/config.json.lock"), milliseconds(0));
  ASSERT_FALSE(lock);
  EXPECT_EQ(lock.error().kind(), ErrorKind::kNotFound);
  EXPECT_EQ(lock.error().message(),
            "open " + dir.Path("missing/config.json.lock") + ": No such file or directory");
}

}  // namespace
}  // namespace zt::platform
