// The version checks the shell, the self-updater and plug-in management share; the
// rules themselves live with the toolkit's semantic versions.
#pragma once

#include "toolkit/version.h"

namespace zt::runtime::process {

using toolkit::CompareVersion;
using toolkit::IsMinCLIVersion;
using toolkit::kCLIVersion;

}  // namespace zt::runtime::process
