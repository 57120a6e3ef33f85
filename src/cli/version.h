// Product constants of this build, shared by the shell, the plug-ins and the updater.
#pragma once

#include <string_view>

namespace zt::cli {

inline constexpr std::string_view kProductName = "Zantrel CLI";
inline constexpr std::string_view kCLIVersion = "0.6.4";
inline constexpr std::string_view kBuildID = "41cb1aa-2017-12-19T03:46:07+00:00";
// The version text the shell shows: version and build joined by "+".
inline constexpr std::string_view kVersionText = "0.6.4+41cb1aa-2017-12-19T03:46:07+00:00";
inline constexpr std::string_view kPlatformDisplayName = "Qelt Cloud";
// The CLI name until start-up takes it from the command line.
inline constexpr std::string_view kDefaultCLIName = "zt";

}  // namespace zt::cli
