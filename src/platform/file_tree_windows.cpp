/*
 * Does the same directory and reading work through the Windows API, converting paths to wide text
 * for the calls and back to narrow text for results and messages. RemoveTree hands over to
 * RemoveEntry, which clears a read-only mark, empties a real directory by recursion and then
 * removes the entry itself. Error codes are read before a handle is closed, because closing may
 * change them.
 */
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <random>

#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/windows_files.h"
#include "platform/windows_text.h"

namespace zt::platform {
namespace {

// A directory link (junction or symbolic link) is a reparse point: removed as a link,
// never entered.
Status RemoveEntry(const std::wstring& path, const std::string& shown) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return {};
    return Fail(ErrorFromWindows(code, "stat", shown));
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
  // A directory link carries both attributes: it skips the walk below, yet still needs
  // RemoveDirectoryW, which removes the link and leaves its target.
  bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  Status result;
  if (directory && !link) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      // FindFirstFileW has already filled in one entry, so the body runs before the first
      // FindNextFileW; continue jumps to that call and still advances.
      do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        auto inner = RemoveEntry(path + L"\\" + name, shown + "\\" + Narrow(name));
        if (!inner && result) result = inner;
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
  }
  BOOL removed = directory ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str());
  if (!removed) {
    DWORD code = GetLastError();
    // An entry that is already gone counts as removed. An earlier error from inside is kept, as it
    // explains why the directory could not go.
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND && result) {
      result = Fail(ErrorFromWindows(code, "remove", shown));
    }
  }
  return result;
}

}  // namespace

Result<std::vector<std::string>> ListDirectory(std::string_view path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((Widen(path) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return Fail(ErrorFromWindows(GetLastError(), "open", path));
  std::vector<std::string> names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Narrow(name));
  } while (FindNextFileW(search, &found));
  // FindNextFileW returns false at the end and on failure alike; ERROR_NO_MORE_FILES marks a
  // complete listing.
  DWORD code = GetLastError();
  FindClose(search);
  if (code != ERROR_NO_MORE_FILES) return Fail(ErrorFromWindows(code, "read", path));
  return names;
}

Status RemoveTree(std::string_view path) { return RemoveEntry(Widen(path), std::string(path)); }

Result<std::string> CreateTempDirectory(std::string_view parent, std::string_view prefix) {
  // One generator per thread, so concurrent callers share no state and need no lock.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string candidate;
  for (int attempt = 0; attempt < 32; ++attempt) {
    candidate = std::string(parent) + "\\" + std::string(prefix) +
                std::to_string(random() % 10000000000ULL);
    // Creation itself tests whether the name is free, so no other process can take it between a
    // check and the call. Only a name already in use leads to another try.
    if (CreateDirectoryW(Widen(candidate).c_str(), nullptr)) return candidate;
    DWORD code = GetLastError();
    if (code != ERROR_ALREADY_EXISTS) return Fail(ErrorFromWindows(code, "mkdir", candidate));
  }
  return Fail(ErrorFromWindows(ERROR_ALREADY_EXISTS, "mkdir", candidate));
}

std::string SystemTempDirectory() {
  wchar_t buffer[MAX_PATH + 2];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  // Zero means failure, and a larger count is the size the buffer would have needed; in both cases
  // buffer holds no usable path.
  if (n == 0 || n > MAX_PATH + 1) return "C:\\Windows\\Temp";
  std::string path = Narrow(std::wstring_view(buffer, n));
  // CreateTempDirectory adds its own separator, so a trailing one is dropped. A root such as "C:\"
  // has three characters and keeps it, since "C:" alone means the drive's current directory.
  if (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

Result<std::string> ResolveSymlinks(std::string_view path) {
  // Asks for no read or write access, only a handle to query; FILE_FLAG_BACKUP_SEMANTICS is what
  // lets a directory be opened.
  HANDLE file =
      CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail(ErrorFromWindows(GetLastError(), "resolve", path));
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
  // When the buffer is too small, n is the size needed, otherwise the length without the
  // terminator; so n at or above the size means a second call.
  if (n >= buffer.size()) {
    buffer.resize(n + 1);
    n = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
  }
  DWORD code = GetLastError();
  CloseHandle(file);
  if (n == 0) return Fail(ErrorFromWindows(code, "resolve", path));
  std::wstring resolved(buffer.data(), n);
  // The call answers in the long form; users and other programs expect the plain one.
  if (resolved.starts_with(L"\\\\?\\UNC\\")) {
    // "\\?\UNC\server\share" loses eight characters and becomes "\\server\share". This case is
    // tested first because the shorter prefix below matches it too.
    resolved = L"\\\\" + resolved.substr(8);
  } else if (resolved.starts_with(L"\\\\?\\")) {
    resolved = resolved.substr(4);
  }
  return Narrow(resolved);
}

Status ReadFileChunks(std::string_view path,
                      const std::function<void(std::string_view chunk)>& on_chunk) {
  auto opened = OpenForReading(path);
  if (!opened) return Fail(opened.error());
  int fd = *opened;
  char buffer[65536];
  while (true) {
    int n = ::_read(fd, buffer, sizeof(buffer));
    if (n < 0) {
      int saved = errno;
      ::_close(fd);
      return Fail(ErrorFromErrno(saved, "read", path));
    }
    if (n == 0) break;
    // The piece is valid only during the callback, as the next _read reuses buffer.
    on_chunk(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  ::_close(fd);
  return {};
}

}  // namespace zt::platform
