/*
 * Binds the native path functions to the Windows rules and asks the system for the running
 * executable's path.
 */
#include <windows.h>

#include "platform/env.h"
#include "platform/paths.h"
#include "platform/windows_text.h"

namespace zt::platform {

std::string JoinPath(std::initializer_list<std::string_view> elements) {
  return JoinWindowsPath(elements);
}
std::string CleanPath(std::string_view path) { return CleanWindowsPath(path); }
std::string UserHomeDir() { return WindowsUserHomeDir(GetEnv); }
char PathSeparator() { return '\\'; }
std::string_view ExecutableSuffix() { return kWindowsExecutableSuffix; }

std::string ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  while (true) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    // A path that fits returns its length without the null, so n is below the size; a cut one
    // returns the size itself, and the buffer doubles, 260 to 520, for another try.
    if (n < buffer.size()) return Narrow(std::wstring_view(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace zt::platform
