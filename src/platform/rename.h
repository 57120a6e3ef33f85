// Renaming files and directories.
#pragma once

#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

// Moves the file or directory to the new path on the same volume; an existing target is
// replaced where the system allows it (a file), refused otherwise.
Status RenamePath(std::string_view from, std::string_view to);

}  // namespace zt::platform
