// The name under which the program was started ("zt" until start-up sets it), for the hints
// that name a command ("zt login"). A stand-in until the shell's process-wide value is
// reachable from this layer; start-up calls SetCLIName with the same text.
#pragma once

#include <string>

namespace zt::api {

std::string CLIName();
void SetCLIName(std::string name);

}  // namespace zt::api
