#include <windows.h>

#include "platform/file_lock.h"
#include "platform/windows_text.h"

namespace zt::platform {

Result<std::intptr_t> FileLock::Open(std::string_view path) {
  // Shared in every way, so that the lock, not the open, is what another process waits for;
  // not inherited by child processes.
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail(ErrorFromWindows(GetLastError(), "open", path));
  return reinterpret_cast<std::intptr_t>(file);
}

// The lock belongs to the handle: two stores of one process order their saves as two
// processes do.
Result<bool> FileLock::TryLock(std::intptr_t handle, std::string_view path) {
  OVERLAPPED at = {};
  if (LockFileEx(reinterpret_cast<HANDLE>(handle),
                 LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    return true;
  }
  DWORD code = GetLastError();
  if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return false;
  return Fail(ErrorFromWindows(code, "lock", path));
}

void FileLock::Close(std::intptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

}  // namespace zt::platform
