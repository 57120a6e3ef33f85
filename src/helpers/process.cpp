/*
 * Forwards to the platform layer; Invoke fills only the program and arguments of the ChildSpec,
 * leaving its other settings at their defaults.
 */
#include "helpers/process.h"

#include "platform/process.h"
#include "platform/system.h"

namespace zt::helpers {

Result<int> Invoke(const std::string& program, const std::vector<std::string>& args) {
  platform::ChildSpec spec;
  spec.program = program;
  spec.args = args;
  return platform::RunAndWait(spec);
}

std::string_view DeterminePlatform() { return platform::DownloadPlatformKey(); }

}  // namespace zt::helpers
