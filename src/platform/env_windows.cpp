// The environment through the wide-character calls, so that values outside the ANSI code
// page (a home directory with non-ASCII letters) arrive intact as UTF-8.
#include <windows.h>

#include "platform/env.h"
#include "platform/windows_text.h"

namespace zt::platform {

std::optional<std::string> GetEnv(std::string_view name) {
  std::wstring wide_name = Widen(name);
  SetLastError(ERROR_SUCCESS);
  DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (size == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value(size, L'\0');
  DWORD n = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
  value.resize(n);
  return Narrow(value);
}

std::string GetEnvOrEmpty(std::string_view name) { return GetEnv(name).value_or(""); }

Environment CurrentEnvironment() {
  Environment env;
  wchar_t* block = GetEnvironmentStringsW();
  if (block == nullptr) return env;
  for (const wchar_t* entry = block; *entry != L'\0';) {
    std::wstring_view text(entry);
    // Entries such as "=C:=C:\dir" hold the current directory of each drive: not variables.
    if (!text.empty() && text[0] != L'=') env.push_back(Narrow(text));
    entry += text.size() + 1;
  }
  FreeEnvironmentStringsW(block);
  return env;
}

Environment WithVariable(Environment env, std::string_view name, std::string_view value) {
  // Windows names are case-insensitive: "Path" and "PATH" are one variable.
  auto same_name = [&](const std::string& entry) {
    if (entry.size() <= name.size() || entry[name.size()] != '=') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
      if (upper(entry[i]) != upper(name[i])) return false;
    }
    return true;
  };
  std::erase_if(env, same_name);
  env.push_back(std::string(name) + "=" + std::string(value));
  return env;
}

}  // namespace zt::platform
