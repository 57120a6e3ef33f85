// The product's names and version, and the name this process was started under. The one
// place these values live: the shell, the HTTP user agent, the version checks, analytics and
// the hints that name a command ("zt login") all read them here.
#pragma once

#include <string>
#include <string_view>

namespace zt::toolkit {

inline constexpr std::string_view kProductName = "Zantrel CLI";
inline constexpr std::string_view kCLIVersion = "0.6.4";
inline constexpr std::string_view kBuildID = "41cb1aa-2017-12-19T03:46:07+00:00";
// The version text the shell shows: version and build joined by "+".
inline constexpr std::string_view kVersionText = "0.6.4+41cb1aa-2017-12-19T03:46:07+00:00";
static_assert(kVersionText.substr(0, kCLIVersion.size()) == kCLIVersion &&
              kVersionText.substr(kCLIVersion.size(), 1) == "+" &&
              kVersionText.substr(kCLIVersion.size() + 1) == kBuildID);
inline constexpr std::string_view kPlatformDisplayName = "Qelt Cloud";
// The CLI name until start-up takes it from the command line.
inline constexpr std::string_view kDefaultCLIName = "zt";

// The first word of this process's command line ("zt" until start-up sets it).
const std::string& CLIName();
// Called once by start-up, before anything reads the name.
void SetCLIName(std::string name);

}  // namespace zt::toolkit
