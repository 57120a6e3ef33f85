// An output stream kept open for the life of the process (the trace log): a file opened
// for appending, or standard error.
#pragma once

#include <memory>
#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

class OutputFile {
 public:
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens the file write-only for appending, creating it with `new_file_mode` (before the
  // umask) when it is missing. "open <path>: <reason>" on failure.
  static Result<std::unique_ptr<OutputFile>> OpenForAppend(std::string_view path,
                                                           unsigned new_file_mode);
  // Opens the file write-only, emptied, creating it with `new_file_mode` (before the umask)
  // when it is missing. "open <path>: <reason>" on failure (a directory of that name, say).
  static Result<std::unique_ptr<OutputFile>> CreateTruncated(std::string_view path,
                                                             unsigned new_file_mode);
  // Standard error; closing it closes the process's standard error.
  static std::unique_ptr<OutputFile> StandardError();

  // Writes all of the data, in one system call when the system allows.
  Status Write(std::string_view data);
  Status Close();

 private:
  explicit OutputFile(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace zt::platform
