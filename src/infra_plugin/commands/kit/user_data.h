// User data of the "sk vs" and "sk hardware" commands: sent only as the user wrote it, so text that
// is not UTF-8 (which the API's JSON would alter) is refused, from a flag or from a file.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::infra_plugin::commands::kit {

bool IsUtf8Text(std::string_view text);

// The whole file as user data; a file that is not UTF-8 text fails like an unreadable one.
Result<std::string> ReadUserDataFile(std::string_view path);

}  // namespace zt::infra_plugin::commands::kit
