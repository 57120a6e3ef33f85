// What a PendingSave holds between its two steps, on every system. Replace is written once
// (files.cpp) over two per-system steps (files_posix.cpp, files_windows.cpp). Used by the
// files*.cpp files only.
#pragma once

#include <string>

#include "platform/files.h"

namespace zt::platform {

struct PendingSave::State {
  std::string path;       // as the caller named it, in the errors
  std::string target;     // the file replaced (on POSIX at the end of its links)
  std::string temporary;  // the written content beside the target; empty once renamed
  bool renamed = false;   // renamed over the target, and not settled yet
  unsigned mode = 0;      // the mode the target gets
  int lock_fd = -1;       // POSIX: keeps the temporary's lock until the rename
  // Removes a temporary that was not renamed (and on POSIX lets go of its lock).
  ~State();
};

}  // namespace zt::platform
