#include "sdk/configuration/persistor.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "platform/console.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/new_file.h"
#include "platform/paths.h"
#include "sdk/i18n/i18n.h"

namespace zt::sdk::configuration {

bool FileExists(std::string_view path) { return platform::PathExists(path); }

Status CopyFile(std::string_view source, std::string_view destination) {
  return platform::CopyRegularFile(source, destination);
}

bool DiskPersistor::Exists() const { return FileExists(filePath); }

namespace {

// The content a save writes, once the file is known to be one this process may replace.
Result<std::string> ContentToWrite(const std::string& path, const DataInterface& data) {
  auto bytes = data.Marshal();
  if (!bytes) return Fail(bytes.error());
  // The rename would replace a file the user made read-only (and drop the keys it holds
  // that this version does not know); refuse as a write in place would.
  if (platform::PathExists(path) && !platform::IsWritable(path)) {
    return Fail(platform::ErrorFromErrno(EACCES, "open", path));
  }
  return bytes;
}

Status WriteStep(const std::string& path, const DataInterface& data) {
  auto bytes = ContentToWrite(path, data);
  if (!bytes) return Fail(bytes.error());
  return platform::WriteFileAtomically(path, *bytes, 0600);
}

// Keeps the bytes of a damaged file beside it before the defaults replace it:
// "<name>.corrupt", or the first of "<name>.corrupt.1", "<name>.corrupt.2", ... not taken,
// so an earlier kept copy is never overwritten. The name of the copy, or an error.
Result<std::string> KeepDamagedCopy(const std::string& path, std::string_view bytes) {
  constexpr int kMaxCopies = 1000;
  for (int number = 0; number < kMaxCopies; ++number) {
    std::string copy = path + ".corrupt";
    if (number > 0) copy.append(".").append(std::to_string(number));
    if (platform::PathExists(copy)) continue;
    auto file = platform::NewFile::Create(copy, 0600);
    if (!file) {
      if (platform::PathExists(copy)) continue;  // another process took the name first
      return Fail(file.error());
    }
    Status written = (*file)->Write(bytes);
    Status closed = (*file)->Close();
    if (!written || !closed) {
      (void)platform::RemoveFile(copy);
      return Fail(!written ? written.error() : closed.error());
    }
    return copy;
  }
  return Fail("too many kept copies of " + path);
}

// Keeps the bytes of a file that could not be read beside it, and says where they went: a
// user whose login vanished can find the old file. Without a copy (a full disk) the file is
// the only place the bytes are, so it must stay as it is: the error says so.
Status SetAsideDamaged(const std::string& path, std::string_view bytes) {
  auto kept = KeepDamagedCopy(path, bytes);
  if (!kept) {
    return Fail(i18n::T("Could not read the configuration file {{.Path}}, and could not keep "
                        "a copy of it: {{.Error}}. The file was left as it is.",
                        {{"Path", path}, {"Error", kept.error().message()}}),
                ErrorKind::kIo);
  }
  platform::StandardError()
      << i18n::T(
             "Could not read the configuration file {{.Path}}; its content is "
             "kept in {{.Copy}} and the file was reset.",
             {{"Path", path}, {"Copy", *kept}})
      << std::endl;
  return {};
}

}  // namespace

// A lock file that cannot be opened or locked at all leaves the write to fail or succeed as
// it did before there was a lock.
Result<std::optional<platform::FileLock>> DiskPersistor::LockForWrite() const {
  if (reserved) return std::optional<platform::FileLock>();
  auto lock = platform::FileLock::Acquire(LockPath(), std::chrono::milliseconds(lockWait));
  if (lock) return std::optional<platform::FileLock>(std::move(*lock));
  if (lock.error().Is(platform::kLockTimedOut)) return Fail(lock.error());
  return std::optional<platform::FileLock>();
}

Status DiskPersistor::Load(DataInterface& data) {
  std::string dir = platform::DirName(filePath);
  Status first = platform::CreateDirectories(dir, 0700);
  std::optional<std::string> read_bytes;
  if (first) {
    auto bytes = platform::ReadWholeFile(filePath);
    if (!bytes) {
      first = Fail(bytes.error());
    } else {
      read_bytes = std::move(*bytes);
      first = data.Unmarshal(*read_bytes);
    }
  }
  if (first) return {};
  if (first.error().kind() == ErrorKind::kPermissionDenied) return first;
  // The file is missing or damaged. Another process may be replacing it at this moment
  // (two first runs at once): it is looked at again under the lock, and what that process
  // wrote is read rather than overwritten.
  auto lock = LockForWrite();
  if (!lock) return Fail(lock.error());
  auto again = platform::ReadWholeFile(filePath);
  // A file that is there but still does not read is no missing one: the defaults would go
  // over what other runs saved in it.
  if (!again && again.error().kind() != ErrorKind::kNotFound) return Fail(again.error());
  std::optional<std::string> now;
  if (again) now = std::move(*again);
  if (now != read_bytes) {
    if (now && data.Unmarshal(*now)) return {};
    read_bytes = std::move(now);
  }
  if (read_bytes && !read_bytes->empty()) {
    if (Status kept = SetAsideDamaged(filePath, *read_bytes); !kept) return kept;
  }
  return WriteStep(filePath, data);
}

Status DiskPersistor::Save(const DataInterface& data) { return SaveMerged(data, nullptr); }

Status DiskPersistor::SaveMerged(const DataInterface& data, const Rebase& rebase) {
  auto lock = LockForWrite();
  if (!lock) return Fail(lock.error());
  std::optional<std::string> bytes;
  if (rebase || (reserved && !bytesBefore)) {
    auto read = platform::ReadWholeFile(filePath);
    // Only a missing file is none: one that is there but does not read now would have this
    // run's record saved whole over what other runs saved in it.
    if (!read && read.error().kind() != ErrorKind::kNotFound) return Fail(read.error());
    if (read) bytes = std::move(*read);
  }
  if (reserved && !bytesBefore) bytesBefore = bytes;
  if (rebase) {
    std::optional<std::string_view> current;
    if (bytes) current = *bytes;
    Status rebased = rebase(current);
    if (!rebased && bytes && !bytes->empty()) {
      if (Status kept = SetAsideDamaged(filePath, *bytes); !kept) return kept;
    }
  }
  if (!reserved) return WriteStep(filePath, data);
  // Content written before, by an earlier save of this reservation, is dropped first.
  pending.reset();
  auto content = ContentToWrite(filePath, data);
  if (!content) return Fail(content.error());
  auto written = platform::PendingSave::Write(filePath, *content, 0600);
  if (!written) return Fail(written.error());
  pending.emplace(std::move(*written));
  return {};
}

Status DiskPersistor::Replace() {
  if (!pending) return {};
  Status renamed = pending->Rename();
  if (!renamed) {
    pending.reset();
    return renamed;
  }
  replaced = true;
  return {};
}

void DiskPersistor::Settle() {
  if (pending) pending->Settle();
  pending.reset();
}

Status DiskPersistor::Restore() {
  if (!replaced || !bytesBefore) return {};
  replaced = false;
  pending.reset();  // the new content is no longer in the file's place: nothing to settle
  if (!*bytesBefore) return platform::RemoveFileDurably(filePath);
  // The new content came in with the mode the file had, which this save keeps.
  return platform::WriteFileAtomically(filePath, **bytesBefore, 0600);
}

Status DiskPersistor::Reserve() {
  if (Status writable = CheckWritable(); !writable) return writable;
  if (reserved) return {};
  auto lock = LockForWrite();
  if (!lock) return Fail(lock.error());
  reservedLock.reset();
  if (*lock) reservedLock.emplace(std::move(**lock));
  reserved = true;
  return {};
}

void DiskPersistor::Release() {
  pending.reset();
  bytesBefore.reset();
  replaced = false;
  reserved = false;
  reservedLock.reset();
}

Status DiskPersistor::CheckWritable() const {
  std::string dir = platform::DirName(filePath);
  bool dir_writable = !platform::IsDirectory(dir) || platform::IsWritable(dir);
  bool file_writable = !platform::PathExists(filePath) || platform::IsWritable(filePath);
  if (dir_writable && file_writable) return {};
  return Fail(platform::ErrorFromErrno(EACCES, "open", filePath));
}

}  // namespace zt::sdk::configuration
