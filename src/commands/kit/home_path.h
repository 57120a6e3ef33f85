// A leading "~" in a path that a user typed for a file to read: "~" alone, or before a
// slash or a backslash, stands for the home directory (HOME, else HOMEDRIVE and HOMEPATH
// when both are set, else USERPROFILE). "~name" (another user's home) is refused.
#pragma once

#include <string>
#include <string_view>

#include "platform/paths.h"
#include "toolkit/error.h"

namespace zt::commands::kit {

// The path with its "~" replaced and the result cleaned; any other path unchanged.
// Fails with "cannot expand user-specific home dir" for "~name" and with "HOMEDRIVE,
// HOMEPATH, and USERPROFILE are blank" when no home directory is known.
Result<std::string> ExpandHomeDir(std::string_view path, const platform::EnvLookup& env);

}  // namespace zt::commands::kit
