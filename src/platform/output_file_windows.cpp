#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/output_file.h"
#include "platform/windows_text.h"

namespace zt::platform {
namespace {

int CrtModeOfNewFile(unsigned mode) {
  return (mode & 0200) != 0 ? (_S_IREAD | _S_IWRITE) : _S_IREAD;
}

}  // namespace

OutputFile::~OutputFile() = default;  // the stream lives as long as the process

Result<std::unique_ptr<OutputFile>> OutputFile::OpenForAppend(std::string_view path,
                                                              unsigned new_file_mode) {
  int fd =
      ::_wopen(Widen(path).c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
               CrtModeOfNewFile(new_file_mode));
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<OutputFile>(new OutputFile(fd, std::string(path)));
}

Result<std::unique_ptr<OutputFile>> OutputFile::CreateTruncated(std::string_view path,
                                                                unsigned new_file_mode) {
  int fd = ::_wopen(Widen(path).c_str(), _O_WRONLY | _O_TRUNC | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                    CrtModeOfNewFile(new_file_mode));
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<OutputFile>(new OutputFile(fd, std::string(path)));
}

Result<std::unique_ptr<OutputFile>> OutputFile::OpenExisting(std::string_view path) {
  // No _O_CREAT: a missing file stays missing, and a device (NUL, CON) is written as it is.
  // The open of a named pipe never waits here: one without a free server instance fails.
  int fd = ::_wopen(Widen(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<OutputFile>(new OutputFile(fd, std::string(path)));
}

std::unique_ptr<OutputFile> OutputFile::StandardError() {
  return std::unique_ptr<OutputFile>(new OutputFile(2, "standard error"));
}

Status OutputFile::Write(std::string_view data) {
  // The trace on standard error (or a file named CON) reaches a console as its other text
  // does; its UTF-8 bytes would be read in the console's code page.
  if (WriteToConsole(reinterpret_cast<void*>(::_get_osfhandle(descriptor_)), data)) return {};
  while (!data.empty()) {
    unsigned piece = data.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(data.size());
    int n = ::_write(descriptor_, data.data(), piece);
    if (n <= 0) return Fail(ErrorFromErrno(errno, "write", name_));
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Status OutputFile::Close() {
  if (descriptor_ < 0) return Fail("close: file already closed", ErrorKind::kIo);
  int fd = descriptor_;
  descriptor_ = -1;
  if (::_close(fd) != 0) return Fail(ErrorFromErrno(errno, "close", name_));
  return {};
}

}  // namespace zt::platform
