// An advisory lock that orders one file's rewrites between processes.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

// A lock still held by another process when the wait is over.
inline constexpr ErrorKind kLockTimedOut{"platform.lock timed out"};

// The exclusive lock of a lock file, held until the object goes. The system lets go of it
// when the process ends, however it ends, so a killed holder never leaves it taken. It is
// advisory: it orders only those who take it, and the lock file itself holds nothing.
class FileLock {
 public:
  // Opens the lock file (made owner-only when missing) and takes its lock, trying again
  // until `wait` has passed: then "lock <path>: held by another process for more than N
  // seconds" (kLockTimedOut). An open that fails is the open's error.
  static Result<FileLock> Acquire(std::string_view path, std::chrono::milliseconds wait);

  FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  FileLock& operator=(FileLock&&) = delete;
  ~FileLock();

 private:
  static constexpr std::intptr_t kNone = -1;
  explicit FileLock(std::intptr_t handle) : handle_(handle) {}

  // Each system's part (file_lock_posix.cpp, file_lock_windows.cpp): the lock file opened,
  // one attempt at its lock (false while another holds it), and the close that lets go.
  static Result<std::intptr_t> Open(std::string_view path);
  static Result<bool> TryLock(std::intptr_t handle, std::string_view path);
  static void Close(std::intptr_t handle);

  std::intptr_t handle_;
};

}  // namespace zt::platform
