/*
 * Creates a file that must not exist yet, then writes, syncs and closes it through one descriptor.
 * A call that fails gives an error built from errno and the path, and the destructor closes the
 * descriptor if Close has not done so.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/new_file.h"

namespace zt::platform {

NewFile::~NewFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

Result<std::unique_ptr<NewFile>> NewFile::Create(std::string_view path, unsigned mode) {
  std::string name(path);
  // O_EXCL makes the check for an existing name and the creation one step, so two processes cannot
  // both create it.
  int descriptor =
      ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (descriptor < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<NewFile>(new NewFile(descriptor, std::move(name)));
}

Status NewFile::Write(std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(descriptor_, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(ErrorFromErrno(errno, "write", path_));
    }
    // A write may take fewer bytes than asked; the loop goes on with the rest.
    data.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

Status NewFile::Sync() {
  if (::fsync(descriptor_) != 0) return Fail(ErrorFromErrno(errno, "sync", path_));
  return {};
}

Status NewFile::Close() {
  if (descriptor_ < 0) return {};
  int rc = ::close(descriptor_);
  // Given up even when the close failed, so that neither a second Close nor the destructor closes
  // a number that may since belong to another file.
  descriptor_ = -1;
  if (rc != 0) return Fail(ErrorFromErrno(errno, "close", path_));
  return {};
}

}  // namespace zt::platform
