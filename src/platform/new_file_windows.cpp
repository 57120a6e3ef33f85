/*
 * Creates a file that must not exist yet and writes it through a C runtime descriptor, opened in
 * binary mode so that no newline is changed on its way to the disk. Close may be called twice, and
 * the destructor closes what is still open.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/new_file.h"
#include "platform/windows_text.h"

namespace zt::platform {

NewFile::~NewFile() {
  if (descriptor_ >= 0) ::_close(descriptor_);
}

Result<std::unique_ptr<NewFile>> NewFile::Create(std::string_view path, unsigned mode) {
  // Of the POSIX mode only the owner's write bit counts here: 0600 gives a writable file, 0400 a
  // read-only one.
  int crt_mode = (mode & 0200) != 0 ? (_S_IREAD | _S_IWRITE) : _S_IREAD;
  int descriptor = ::_wopen(Widen(path).c_str(),
                            _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, crt_mode);
  if (descriptor < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<NewFile>(new NewFile(descriptor, std::string(path)));
}

Status NewFile::Write(std::string_view data) {
  while (!data.empty()) {
    // _write returns its count as an int, so a piece stays within 1 GiB: 2.5 GiB of data takes at
    // least three calls.
    unsigned piece = data.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(data.size());
    int n = ::_write(descriptor_, data.data(), piece);
    if (n <= 0) return Fail(ErrorFromErrno(errno, "write", path_));
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Status NewFile::Sync() {
  if (::_commit(descriptor_) != 0) return Fail(ErrorFromErrno(errno, "sync", path_));
  return {};
}

Status NewFile::Close() {
  if (descriptor_ < 0) return {};
  int rc = ::_close(descriptor_);
  descriptor_ = -1;
  if (rc != 0) return Fail(ErrorFromErrno(errno, "close", path_));
  return {};
}

}  // namespace zt::platform
