/*
 * Builds the plug-in's version from three macros, each converted on its own, so one unusable text
 * zeroes only its own part. A macro has to expand to a string literal, since it is passed as a
 * string_view.
 */
#include "catalog_plugin/version/version.h"

#include <charconv>

#ifndef ZT_CATALOG_VERSION_MAJOR
#define ZT_CATALOG_VERSION_MAJOR ""
#endif
#ifndef ZT_CATALOG_VERSION_MINOR
#define ZT_CATALOG_VERSION_MINOR ""
#endif
#ifndef ZT_CATALOG_VERSION_BUILD
#define ZT_CATALOG_VERSION_BUILD ""
#endif

namespace zt::catalog_plugin::version {

std::int64_t convert(std::string_view text) {
  std::int64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (!text.empty() && *begin == '+') ++begin;  // a sign is part of a decimal text
  auto [at, error] = std::from_chars(begin, end, value);
  // The whole text must be used: "12a" stops at the "a" and gives 0, as does a number too large
  // for 64 bits.
  if (text.empty() || error != std::errc() || at != end) return 0;
  return value;
}

sdk::plugin::VersionType PluginVersion(std::string_view major, std::string_view minor,
                                       std::string_view build) {
  return {convert(major), convert(minor), convert(build)};
}

sdk::plugin::VersionType PluginVersion() {
  return PluginVersion(ZT_CATALOG_VERSION_MAJOR, ZT_CATALOG_VERSION_MINOR,
                       ZT_CATALOG_VERSION_BUILD);
}

}  // namespace zt::catalog_plugin::version
