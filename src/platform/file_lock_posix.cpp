#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_lock.h"
#include "platform/files.h"

namespace zt::platform {

Result<std::intptr_t> FileLock::Open(std::string_view path) {
  // Read access is enough for flock, so a lock file made read-only still serves.
  int fd = ::open(std::string(path).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return static_cast<std::intptr_t>(fd);
}

// flock's lock belongs to the open file, not to the process: two stores of one process
// order their saves as two processes do, and no other descriptor's close lets go of it.
Result<bool> FileLock::TryLock(std::intptr_t handle, std::string_view path) {
  while (::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    if (errno != EINTR) return Fail(ErrorFromErrno(errno, "lock", path));
  }
  return true;
}

void FileLock::Close(std::intptr_t handle) { ::close(static_cast<int>(handle)); }

}  // namespace zt::platform
