/*
 * Names the build's platform by compile-time choice, and works out a locale name from environment
 * variables that the caller's lookup supplies.
 */
#include "platform/system.h"

namespace zt::platform {

std::string_view OsName() {
#ifdef _WIN32
  return "windows";
#else
  return "linux";
#endif
}

std::string_view DownloadPlatformKey() {
#ifdef _WIN32
  return "win64";
#else
  return "linux64";
#endif
}

std::string_view ArchName() {
#if defined(__x86_64__) || defined(_M_X64)
  return "amd64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return "arm64";
#else
  return "386";
#endif
}

std::string DetectOsLocale(const EnvLookup& env) {
  for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = env(name).value_or("");
    if (value.empty()) continue;
    // The cut falls at whichever mark comes first: "sr_RS.UTF-8@latin" gives "sr_RS".
    std::size_t cut = value.find_first_of(".@");
    if (cut != std::string::npos) value.resize(cut);
    // "C" in LC_ALL ends the search, so a LANG of "fr_FR" is not consulted.
    if (value == "C" || value == "POSIX" || value.empty()) return "";
    return value;
  }
  return "";
}

}  // namespace zt::platform
