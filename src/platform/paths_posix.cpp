/*
 * Binds the native path functions to the POSIX rules and asks the system for the home directory
 * and the running executable.
 */
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/paths.h"

namespace zt::platform {
namespace {
std::optional<std::string> ProcessEnv(std::string_view name) {
  // The view need not end in a null, which getenv needs, hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}
}  // namespace

std::string JoinPath(std::initializer_list<std::string_view> elements) {
  return JoinPosixPath(elements);
}
std::string CleanPath(std::string_view path) { return CleanPosixPath(path); }
std::string UserHomeDir() {
  return PosixUserHomeDir(ProcessEnv, []() -> std::string {
    struct passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
  });
}
char PathSeparator() { return '/'; }
std::string_view ExecutableSuffix() { return ""; }
std::string ExecutablePath() {
  char buffer[PATH_MAX];
  // readlink adds no terminating null, so the string is built from the returned length; a failure
  // (-1) gives "".
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  return n <= 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace zt::platform
