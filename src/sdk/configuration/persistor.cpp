#include "sdk/configuration/persistor.h"

#include <cerrno>
#include <ostream>
#include <string>

#include "platform/console.h"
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

Status WriteStep(const std::string& path, const DataInterface& data) {
  auto bytes = data.Marshal();
  if (!bytes) return Fail(bytes.error());
  // The rename would replace a file the user made read-only (and drop the keys it holds
  // that this version does not know); refuse as a write in place would.
  if (platform::PathExists(path) && !platform::IsWritable(path)) {
    return Fail(platform::ErrorFromErrno(EACCES, "open", path));
  }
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

}  // namespace

Status DiskPersistor::Load(DataInterface& data) {
  std::string dir = platform::DirName(filePath);
  Status first = platform::CreateDirectories(dir, 0700);
  std::optional<std::string> unreadable_bytes;
  if (first) {
    auto bytes = platform::ReadWholeFile(filePath);
    if (!bytes) {
      first = Fail(bytes.error());
    } else {
      first = data.Unmarshal(*bytes);
      if (!first && !bytes->empty()) unreadable_bytes = std::move(*bytes);
    }
  }
  if (first) return {};
  if (first.error().kind() == ErrorKind::kPermissionDenied) return first;
  if (unreadable_bytes) {
    // Keep what the user had before the defaults replace it, and say where it went: a user
    // whose login vanished can find the old file. Without a copy (a full disk) the file is
    // the only place the bytes are, so it stays as it is.
    auto kept = KeepDamagedCopy(filePath, *unreadable_bytes);
    if (!kept) {
      return Fail(i18n::T("Could not read the configuration file {{.Path}}, and could not keep "
                          "a copy of it: {{.Error}}. The file was left as it is.",
                          {{"Path", filePath}, {"Error", kept.error().message()}}),
                  ErrorKind::kIo);
    }
    platform::StandardError()
        << i18n::T(
               "Could not read the configuration file {{.Path}}; its content is "
               "kept in {{.Copy}} and the file was reset.",
               {{"Path", filePath}, {"Copy", *kept}})
        << std::endl;
  }
  return WriteStep(filePath, data);
}

Status DiskPersistor::Save(const DataInterface& data) { return WriteStep(filePath, data); }

Status DiskPersistor::CheckWritable() const {
  std::string dir = platform::DirName(filePath);
  bool dir_writable = !platform::IsDirectory(dir) || platform::IsWritable(dir);
  bool file_writable = !platform::PathExists(filePath) || platform::IsWritable(filePath);
  if (dir_writable && file_writable) return {};
  return Fail(platform::ErrorFromErrno(EACCES, "open", filePath));
}

}  // namespace zt::sdk::configuration
