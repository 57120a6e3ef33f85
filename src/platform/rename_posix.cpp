#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/rename.h"

namespace zt::platform {

Status RenamePath(std::string_view from, std::string_view to) {
  if (std::rename(std::string(from).c_str(), std::string(to).c_str()) != 0) {
    // Both names, so a failed replacement names the file the user asked for too.
    return Fail(ErrorFromErrno(errno, "rename", std::string(from) + " " + std::string(to)));
  }
  return {};
}

}  // namespace zt::platform
