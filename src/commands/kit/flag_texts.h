// Flag descriptions that several commands give word for word. Each is a message id: one
// text here is one entry of the catalogs.
#pragma once

#include <string_view>

namespace zt::commands::kit {

inline constexpr std::string_view kForceDeletionUsage = "Force deletion without confirmation";
inline constexpr std::string_view kForceUpdateUsage = "Force update without confirmation";
inline constexpr std::string_view kDeleteWithoutConfirmationUsage = "Delete without confirmation";
inline constexpr std::string_view kParametersUsage = "Parameters JSON file or JSON string.";

}  // namespace zt::commands::kit
