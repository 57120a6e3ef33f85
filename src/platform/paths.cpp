/*
 * Cleans, joins and splits paths as text, without asking the file system, so a ".." is resolved by
 * name even where the element before it is a symbolic link. The POSIX and Windows forms share one
 * element cleaner and one join, which take the separator as an argument, so both can be used on
 * either system. DirName and BaseName instead follow the separator of the running system. The home
 * directory functions read the environment through a lookup that the caller passes in.
 */
#include "platform/paths.h"

#include <vector>

namespace zt::platform {
namespace {

bool IsWindowsSeparator(char c) { return c == '\\' || c == '/'; }

// Cleans the part after any root; rooted says whether a leading separator was present.
std::string CleanElements(std::string_view rest, bool rooted, char separator,
                          bool (*is_separator)(char)) {
  // Views into `rest`: nothing is copied until the result is put together.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && is_separator(rest[i])) ++i;
    std::size_t start = i;
    while (i < rest.size() && !is_separator(rest[i])) ++i;
    std::string_view element = rest.substr(start, i - start);
    if (element.empty() || element == ".") continue;
    if (element == "..") {
      // A ".." removes the element before it: "a/b/../c" becomes "a/c". With none left to remove
      // it is kept in a relative path, so "../../x" stays whole, and dropped at a root, so "/../x"
      // becomes "/x".
      if (!out.empty() && out.back() != "..") {
        out.pop_back();
      } else if (!rooted) {
        out.push_back(element);
      }
      continue;
    }
    out.push_back(element);
  }
  std::string result = rooted ? std::string(1, separator) : std::string();
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (k > 0) result += separator;
    result += out[k];
  }
  return result;
}

bool IsPosixSeparator(char c) { return c == '/'; }

// True when cleaning would give the path back unchanged: "/" alone, or elements that are
// neither empty nor "." nor "..". Most paths are so, and answering needs no copy.
bool IsCleanPosixPath(std::string_view path) {
  if (path == "/") return true;
  std::size_t start = !path.empty() && path[0] == '/' ? 1 : 0;
  // Only the empty path gets here, as "/" was answered above; it is not clean because its clean
  // form is ".".
  if (start == path.size()) return false;
  while (true) {
    std::size_t end = path.find('/', start);
    std::string_view element =
        path.substr(start, end == std::string_view::npos ? end : end - start);
    if (element.empty() || element == "." || element == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// Empty elements are skipped without a separator, so "", "a", "b" gives "a/b" and not "/a/b". With
// nothing to join the result is empty, not the "." that cleaning would give.
template <typename Clean>
std::string Join(std::initializer_list<std::string_view> elements, char separator, Clean clean) {
  std::string joined;
  bool any = false;
  for (std::string_view element : elements) {
    if (element.empty()) continue;
    if (any) joined += separator;
    joined += element;
    any = true;
  }
  if (!any) return "";
  if (separator == '/' && IsCleanPosixPath(joined)) return joined;
  return clean(joined);
}

}  // namespace

std::string CleanPosixPath(std::string_view path) {
  if (IsCleanPosixPath(path)) return std::string(path);
  bool rooted = !path.empty() && path[0] == '/';
  std::string result = CleanElements(path, rooted, '/', IsPosixSeparator);
  return result.empty() ? "." : result;
}

std::string CleanWindowsPath(std::string_view path) {
  // Volume: "C:" or a UNC prefix "\\server\share".
  std::string volume;
  std::size_t pos = 0;
  // A drive counts only with an ASCII letter before the colon; "1:" is an ordinary element.
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    volume = std::string(path.substr(0, 2));
    pos = 2;
  } else if (path.size() >= 2 && IsWindowsSeparator(path[0]) && IsWindowsSeparator(path[1])) {
    // Steps over the server, one separator and the share: of "//server/share/x" the volume is
    // "\\server\share" and the rest "/x". A ".." in the rest thus cannot climb out of the share.
    std::size_t i = 2;
    while (i < path.size() && !IsWindowsSeparator(path[i])) ++i;
    if (i < path.size()) ++i;
    while (i < path.size() && !IsWindowsSeparator(path[i])) ++i;
    volume = std::string(path.substr(0, i));
    for (char& c : volume) {
      if (c == '/') c = '\\';
    }
    pos = i;
  }
  std::string_view rest = path.substr(pos);
  bool rooted = !rest.empty() && IsWindowsSeparator(rest[0]);
  std::string cleaned = CleanElements(rest, rooted, '\\', IsWindowsSeparator);
  if (cleaned.empty() && volume.empty()) return ".";
  // "C:" alone means the current directory of that drive, so it becomes "C:.", while "C:\" keeps
  // its root and a share such as "\\server\share" stands alone.
  if (cleaned.empty() && volume.size() == 2) return volume + ".";
  return volume + cleaned;
}

std::string JoinPosixPath(std::initializer_list<std::string_view> elements) {
  return Join(elements, '/', CleanPosixPath);
}

std::string JoinWindowsPath(std::initializer_list<std::string_view> elements) {
  return Join(elements, '\\', CleanWindowsPath);
}

std::wstring WindowsNtPath(std::wstring_view full_path) {
  auto starts = [&](std::wstring_view prefix) {
    return full_path.substr(0, prefix.size()) == prefix;
  };
  if (starts(L"\\??\\")) return std::wstring(full_path);
  // Tested before the plain "\\" below, which these prefixes also begin with and which would take
  // them for a server name.
  if (starts(L"\\\\?\\") || starts(L"\\\\.\\")) {
    return L"\\??\\" + std::wstring(full_path.substr(4));
  }
  if (starts(L"\\\\")) return L"\\??\\UNC\\" + std::wstring(full_path.substr(2));
  return L"\\??\\" + std::wstring(full_path);
}

std::string WindowsUserHomeDir(const EnvLookup& env) {
  // The two halves are joined as they are, "C:" and "\Users\me" giving "C:\Users\me"; USERPROFILE
  // is asked only when both are missing or empty.
  std::string home = env("HOMEDRIVE").value_or("") + env("HOMEPATH").value_or("");
  if (home.empty()) home = env("USERPROFILE").value_or("");
  return home;
}

std::string PosixUserHomeDir(const EnvLookup& env, const std::function<std::string()>& fallback) {
  std::string home = env("HOME").value_or("");
  // The fallback runs only when HOME is unset or empty, and may itself be an empty function; the
  // result is then empty.
  if (home.empty() && fallback) home = fallback();
  return home;
}

std::string DirName(std::string_view path) {
  std::size_t pos = path.find_last_of(PathSeparator() == '\\' ? "\\/" : "/");
  if (pos == std::string_view::npos) return "";
  // The separator is the root itself here, so "/a" gives "/" and not an empty name, which stands
  // for a path without a folder.
  if (pos == 0) return std::string(1, PathSeparator());
  return std::string(path.substr(0, pos));
}

// A trailing separator leaves nothing after it: "a/b/" gives an empty name.
std::string BaseName(std::string_view path) {
  std::size_t pos = path.find_last_of(PathSeparator() == '\\' ? "\\/" : "/");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

}  // namespace zt::platform
