// The wait for a lock, the same on both systems; each system takes the lock its own way.
#include "platform/file_lock.h"

#include <string>
#include <thread>

namespace zt::platform {
namespace {

std::string WaitText(std::chrono::milliseconds wait) {
  if (wait.count() % 1000 == 0) return std::to_string(wait.count() / 1000) + " seconds";
  return std::to_string(wait.count()) + " milliseconds";
}

}  // namespace

Result<FileLock> FileLock::Acquire(std::string_view path, std::chrono::milliseconds wait) {
  Result<std::intptr_t> handle = Open(path);
  if (!handle) return Fail(handle.error());
  FileLock lock(*handle);
  // A holder keeps the lock for one read and one write of a small file, so the first
  // retries come soon; the pause grows so that a long wait costs little.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::chrono::milliseconds pause(1);
  while (true) {
    Result<bool> taken = TryLock(lock.handle_, path);
    if (!taken) return Fail(taken.error());
    if (*taken) return Result<FileLock>(std::move(lock));
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  return Fail(
      "lock " + std::string(path) + ": held by another process for more than " + WaitText(wait),
      kLockTimedOut);
}

FileLock::~FileLock() {
  if (handle_ != kNone) Close(handle_);
}

}  // namespace zt::platform
