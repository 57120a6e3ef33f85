// An output stream: a file opened for appending (the trace log), emptied, or as it is (a key
// file that is a pipe or a device), or standard error. On Windows a name of the console's
// output (CON, CONOUT$) is written as the console's other text, whatever its code page.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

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
  // Opens an existing file write-only as it is: nothing is created, emptied or replaced
  // (for a pipe, a device or a terminal, which a rename would turn into a regular file).
  // Never waits: a pipe that no process reads fails now ("open <path>: no process reads
  // the pipe"), so a caller can refuse before it makes what the file is for.
  static Result<std::unique_ptr<OutputFile>> OpenExisting(std::string_view path);
  // Standard error; closing it closes the process's standard error.
  static std::unique_ptr<OutputFile> StandardError();

  // Writes all of the data, in one system call when the system allows.
  Status Write(std::string_view data);
  Status Close();

 private:
  OutputFile(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {}
  int descriptor_;
  std::string name_;  // in error messages
};

}  // namespace zt::platform
