// Asks the system whether it has the rename of POSIX semantics, the one that replaces a file
// while readers that share its deletion hold it (Windows 10 from 1809, on NTFS), for the tests
// whose expectation depends on it.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/windows_files.h"
#include "platform/windows_text.h"

namespace zt::platform {

// FileRenameInfoEx, which the MinGW headers declare for no _WIN32_WINNT that they take.
inline constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// The system's answer to the rename of POSIX semantics: `from` renamed over `to` by a handle
// opened for deletion, ERROR_SUCCESS or the call's error.
inline DWORD AskForThePosixRename(const std::string& from, const std::string& to) {
  HANDLE file = CreateFileW(Widen(from).c_str(), DELETE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  const std::wstring name = WindowsNtPath(FullPathOf(Widen(to)));
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, name.data(), info->FileNameLength);
  DWORD answer =
      SetFileInformationByHandle(file, kFileRenameInfoEx, info, static_cast<DWORD>(buffer.size()))
          ? ERROR_SUCCESS
          : GetLastError();
  CloseHandle(file);
  return answer;
}

// A system without the rename does not know the information class; a file system without it
// (FAT, many network shares) refuses the class or its flags.
inline bool NoPosixRename(DWORD answer) {
  return answer == ERROR_INVALID_PARAMETER || answer == ERROR_NOT_SUPPORTED ||
         answer == ERROR_INVALID_FUNCTION || answer == ERROR_CALL_NOT_IMPLEMENTED;
}

}  // namespace zt::platform
