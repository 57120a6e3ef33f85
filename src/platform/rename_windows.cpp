#include <windows.h>

#include <string>

#include "platform/rename.h"
#include "platform/windows_text.h"

namespace zt::platform {

Status RenamePath(std::string_view from, std::string_view to) {
  // MoveFileEx replaces an existing file as rename(2) does; the C runtime's rename refuses.
  if (!MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return Fail(
        ErrorFromWindows(GetLastError(), "rename", std::string(from) + " " + std::string(to)));
  }
  return {};
}

}  // namespace zt::platform
