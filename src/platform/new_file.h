// A file created for writing that must not exist before (downloads never overwrite).
#pragma once

#include <memory>
#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

class NewFile {
 public:
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Creates the file with the mode (before the umask); an existing file of that name is
  // left alone and gives "open <path>: File exists".
  static Result<std::unique_ptr<NewFile>> Create(std::string_view path, unsigned mode);

  // Writes all of the data.
  Status Write(std::string_view data);
  // Flushes what was written to the disk, so a rename over an old file cannot leave an
  // empty one after a crash.
  Status Sync();
  Status Close();

 private:
  NewFile(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
  int descriptor_;
  std::string path_;
};

}  // namespace zt::platform
