/*
 * Passes program runs and the platform key on to the platform layer; the ChildSpec gets a program
 * and its arguments and otherwise keeps its defaults.
 */
#include "runtime/process/process.h"

#include "platform/process.h"
#include "platform/system.h"

namespace zt::runtime::process {

Result<int> Invoke(const std::string& program, const std::vector<std::string>& args) {
  platform::ChildSpec child;
  child.program = program;
  child.args = args;
  return platform::RunAndWait(child);
}

std::string_view DeterminePlatform() { return platform::DownloadPlatformKey(); }

}  // namespace zt::runtime::process
