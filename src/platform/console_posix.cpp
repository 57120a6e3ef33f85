#include "platform/console.h"

namespace zt::platform {

void PrepareStandardStreams() {}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace zt::platform
