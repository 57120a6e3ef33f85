/*
 * Feeds the process's environment to the shared locale rule, and takes the zone offset from the C
 * library's local time.
 */
#include <cstdlib>
#include <ctime>

#include "platform/system.h"

namespace zt::platform {

std::string DetectOsLocale() {
  return DetectOsLocale([](std::string_view name) -> std::optional<std::string> {
    // getenv needs a null-terminated name, which a string_view does not promise.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

long LocalUtcOffsetSeconds(long long unix_seconds) {
  std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

}  // namespace zt::platform
