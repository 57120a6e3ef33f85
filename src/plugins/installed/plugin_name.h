// Which plug-in names may become a directory and a file name under the plug-ins directory.
// A plug-in reports its own name, so a name such as "../x" must never reach a path.
#pragma once

#include <string_view>

namespace zt::plugins::installed {

// Not "", "." or "..", and no "/", "\", ":" or control character. The Windows rule also
// refuses the reserved device names (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, in any
// case and with any extension) and a trailing dot or blank.
bool IsPlainPluginNameFor(std::string_view name, bool windows);

// The rule of this platform, and the plug-in's directory is a direct child of the
// plug-ins directory.
bool IsPlainPluginName(std::string_view name);

}  // namespace zt::plugins::installed
