// Facts about the operating system the program runs on.
#pragma once

#include <string>
#include <string_view>

#include "platform/paths.h"

namespace zt::platform {

// "linux" here, "windows" in a Windows build (shown in the User-Agent).
std::string_view OsName();
// The key of this platform in release and plug-in binary lists: "linux64" or "win64".
std::string_view DownloadPlatformKey();
// The processor architecture of this build in lower case: "amd64", "arm64" or "386".
std::string_view ArchName();

// The locale the user's environment names, such as "fr_FR", or "" when none is set.
// POSIX: the first non-empty of LC_ALL, LC_MESSAGES and LANG, without the encoding
// or modifier ("de_DE.UTF-8" gives "de_DE"); "C" and "POSIX" count as none.
std::string DetectOsLocale(const EnvLookup& env);
// This system's rule: the environment above on POSIX, the user's default locale name on
// Windows ("en-US").
std::string DetectOsLocale();

// The seconds east of UTC of local time at the given moment.
long LocalUtcOffsetSeconds(long long unix_seconds);

}  // namespace zt::platform
