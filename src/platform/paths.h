// Paths and the home directory. The Windows rules are pure functions so that they
// can be tested anywhere; JoinPath/CleanPath/UserHomeDir use the native rule.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

// Lexical cleaning: repeated separators collapsed, "." removed, ".." resolved
// against the previous element; an empty result is ".".
std::string CleanPosixPath(std::string_view path);
std::string CleanWindowsPath(std::string_view path);  // "\" and "/" both separate; volume kept

// Joins the non-empty elements with the separator, then cleans; all empty gives "".
std::string JoinPosixPath(std::initializer_list<std::string_view> elements);
std::string JoinWindowsPath(std::initializer_list<std::string_view> elements);

// The system's own name of a full Windows path, as a rename by handle takes it when no folder
// is given: "C:\a" is "\??\C:\a", "\\server\share\a" is "\??\UNC\server\share\a", and
// "\\?\" or "\\.\" in front is "\??\". A name that is the system's already is kept. In
// UTF-16, as the system gives the full path: a name that is no valid text stays as it is.
std::wstring WindowsNtPath(std::wstring_view full_path);

// HOMEDRIVE immediately followed by HOMEPATH; when that is empty, USERPROFILE (maybe empty).
std::string WindowsUserHomeDir(const EnvLookup& env);
// HOME; when unset or empty, the password database's entry (via fallback), else "".
std::string PosixUserHomeDir(const EnvLookup& env, const std::function<std::string()>& fallback);

// Native forms.
std::string JoinPath(std::initializer_list<std::string_view> elements);
std::string CleanPath(std::string_view path);
std::string UserHomeDir();
char PathSeparator();

// "" on POSIX, ".exe" on Windows.
std::string_view ExecutableSuffix();
constexpr std::string_view kWindowsExecutableSuffix = ".exe";

// Absolute path of the running executable, or "" when it cannot be found.
std::string ExecutablePath();
// The directory part of a native path ("" when there is none).
std::string DirName(std::string_view path);
// The last element of a native path.
std::string BaseName(std::string_view path);

}  // namespace zt::platform
