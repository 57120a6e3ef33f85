// The plug-in's version, made of three texts that the build may set (it sets none: 0.0.0).
#pragma once

#include <cstdint>
#include <string_view>

#include "sdk/plugin/plugin.h"

namespace zt::catalog_plugin::version {

// The value of a decimal text; 0 for any other text, the empty one included.
std::int64_t convert(std::string_view text);

sdk::plugin::VersionType PluginVersion(std::string_view major, std::string_view minor,
                                       std::string_view build);
// From the build's texts.
sdk::plugin::VersionType PluginVersion();

}  // namespace zt::catalog_plugin::version
