/*
 * Opens an output for appending, emptied or as it stands, or wraps standard error, and writes to
 * it through a plain descriptor without a buffer. Each way of opening yields an object that Write
 * and Close then use alike. The destructor closes nothing, so a descriptor is released early only
 * by Close, whose result also tells of a late failure.
 */
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/output_file.h"

namespace zt::platform {

OutputFile::~OutputFile() = default;  // the stream lives as long as the process

Result<std::unique_ptr<OutputFile>> OutputFile::OpenForAppend(std::string_view path,
                                                              unsigned new_file_mode) {
  // With O_APPEND the system moves to the end of the file at each write, so several writers of one
  // file do not overwrite each other's text.
  int fd = ::open(std::string(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                  static_cast<mode_t>(new_file_mode));
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<OutputFile>(new OutputFile(fd, std::string(path)));
}

Result<std::unique_ptr<OutputFile>> OutputFile::CreateTruncated(std::string_view path,
                                                                unsigned new_file_mode) {
  int fd = ::open(std::string(path).c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC,
                  static_cast<mode_t>(new_file_mode));
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<OutputFile>(new OutputFile(fd, std::string(path)));
}

Result<std::unique_ptr<OutputFile>> OutputFile::OpenExisting(std::string_view path) {
  const std::string name(path);
  // Without O_NONBLOCK the open of a pipe that nobody reads waits for a reader for ever.
  int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Kept at once, since the stat below may set errno anew.
    int error = errno;
    struct stat info;
    // ENXIO can also come from a device file with nothing behind it, so the stat makes sure that
    // it is a pipe before the message says so.
    if (error == ENXIO && ::stat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
      return Fail(Error("open " + name + ": no process reads the pipe", ErrorKind::kIo, error));
    }
    return Fail(ErrorFromErrno(error, "open", path));
  }
  // The writes wait as usual: a reader slower than us must not make them fail.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    // Kept before the close, which may change errno.
    int error = errno;
    ::close(fd);
    return Fail(ErrorFromErrno(error, "open", path));
  }
  return std::unique_ptr<OutputFile>(new OutputFile(fd, name));
}

std::unique_ptr<OutputFile> OutputFile::StandardError() {
  return std::unique_ptr<OutputFile>(new OutputFile(STDERR_FILENO, "standard error"));
}

Status OutputFile::Write(std::string_view data) {
  while (!data.empty()) {
    auto n = ::write(descriptor_, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of nothing counts as a failure too; otherwise the loop could turn for ever on the
    // same data.
    if (n <= 0) return Fail(ErrorFromErrno(errno, "write", name_));
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Status OutputFile::Close() {
  // Unlike NewFile, a second Close is an error here.
  if (descriptor_ < 0) return Fail("close: file already closed", ErrorKind::kIo);
  int fd = descriptor_;
  // Cleared before the close, so a failed close is not tried again on a number that may have been
  // reused.
  descriptor_ = -1;
  if (::close(fd) != 0) return Fail(ErrorFromErrno(errno, "close", name_));
  return {};
}

}  // namespace zt::platform
#endif
