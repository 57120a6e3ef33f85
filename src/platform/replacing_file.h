// A file that replaces whatever bears its name only once it is written in full: the bytes go
// to a temporary file beside the target, created exclusively (never through a link), synced,
// given their mode and renamed over the name. The rename replaces a symbolic link of that
// name instead of writing through it, and an old file stays whole until the rename.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

class NewFile;

// How the final mode comes about: `mode` less the umask, or `mode` exactly (owner-only
// files, whose mode must not depend on the umask or on how loose an old file was).
enum class ModeRule { kLessUmask, kExact };

class ReplacingFile {
 public:
  ~ReplacingFile();  // removes the temporary unless Commit succeeded
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary now, so a directory that cannot be written fails before anything
  // is lost. Errors name `path`, never the temporary.
  static Result<std::unique_ptr<ReplacingFile>> Prepare(std::string_view path, unsigned mode,
                                                        ModeRule rule);

  // Writes all of `content`, syncs, sets the mode and renames over the target. Once.
  Status Commit(std::string_view content);

 private:
  ReplacingFile();
  std::string path_;
  std::string temp_;
  unsigned mode_ = 0;
  ModeRule rule_ = ModeRule::kLessUmask;
  std::unique_ptr<NewFile> file_;
};

// Prepare and Commit in one step.
Status ReplaceFile(std::string_view path, std::string_view content, unsigned mode, ModeRule rule);

}  // namespace zt::platform
