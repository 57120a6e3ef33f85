/*
 * Converts text between UTF-8 and UTF-16, and turns Windows error codes into messages and errors.
 * A system message comes as UTF-16, passes through Narrow, is trimmed, and then closes the text
 * that ErrorFromWindows builds.
 */
#include <windows.h>

#include "platform/windows_text.h"

namespace zt::platform {

std::wstring Widen(std::string_view utf8) {
  // The conversion call fails on a length of zero, so empty text is answered before it.
  if (utf8.empty()) return std::wstring();
  // Without an output buffer the call only returns the size needed; the input length is explicit,
  // so that size counts no terminating null.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(), n,
                      nullptr, nullptr);
  return narrow;
}

std::string WindowsErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address through the cast pointer, hence the
  // LocalFree below. No arguments are passed, so placeholders such as %1 must stay unexpanded.
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text),
      0, nullptr);
  std::string reason =
      length > 0 ? Narrow(std::wstring_view(text, length)) : "error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

Error ErrorFromWindows(unsigned long code, std::string_view operation, std::string_view path) {
  std::string reason = WindowsErrorText(code);
  ErrorKind kind = ErrorKind::kIo;
  // A file that another program holds open counts as permission denied, not as an I/O error.
  if (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION) {
    kind = ErrorKind::kPermissionDenied;
  }
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) kind = ErrorKind::kNotFound;
  std::string message = std::string(operation) + " " + std::string(path) + ": " + reason;
  // The number kept in the error is the Windows code, not an errno.
  return Error(std::move(message), kind, static_cast<int>(code));
}

}  // namespace zt::platform
