/*
 * Replaces a leading "~" with a home directory taken from the given environment look-up, trying
 * the variables in a fixed order.
 */
#include "commands/kit/home_path.h"

namespace zt::commands::kit {
namespace {

std::string Lookup(const platform::EnvLookup& env, std::string_view name) {
  // Unset and empty variables look the same to the callers.
  return env(name).value_or(std::string());
}

}  // namespace

Result<std::string> ExpandHomeDir(std::string_view path, const platform::EnvLookup& env) {
  if (path.empty() || path[0] != '~') return std::string(path);
  if (path.size() > 1 && path[1] != '/' && path[1] != '\\') {
    return Fail("cannot expand user-specific home dir");
  }
  std::string home = Lookup(env, "HOME");
  if (home.empty()) {
    std::string drive = Lookup(env, "HOMEDRIVE");
    std::string home_path = Lookup(env, "HOMEPATH");
    if (!drive.empty() && !home_path.empty()) home = drive + home_path;
  }
  if (home.empty()) home = Lookup(env, "USERPROFILE");
  if (home.empty()) return Fail("HOMEDRIVE, HOMEPATH, and USERPROFILE are blank");
  // With HOME "/home/u", "~/a" joins "/home/u" and "/a" into "/home/u/a".
  return platform::JoinPath({home, path.substr(1)});
}

}  // namespace zt::commands::kit
