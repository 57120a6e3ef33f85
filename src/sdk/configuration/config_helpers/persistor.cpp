/*
 * Loads and saves a configuration record as the file at filePath, the record doing its own
 * encoding through DataInterface. Load also creates what is missing: the directory with mode 0700
 * and, when reading or decoding fails, a file written from the record. Load and Save share
 * WriteStep, so both write atomically with mode 0600.
 */
#include "sdk/configuration/config_helpers/persistor.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace zt::sdk::configuration {

bool FileExists(std::string_view path) { return platform::PathExists(path); }

Status CopyFile(std::string_view source, std::string_view destination) {
  return platform::CopyRegularFile(source, destination);
}

bool DiskPersistor::Exists() const { return FileExists(filePath); }

namespace {

// Encoding comes first, so a record that fails to encode leaves the existing file untouched.
Status WriteStep(const std::string& path, const DataInterface& data) {
  auto bytes = data.Marshal();
  if (!bytes) return Fail(bytes.error());
  return platform::WriteFileAtomically(path, *bytes, 0600);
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
      // An empty file also fails to decode but holds nothing to keep, so it gets no copy.
      if (!first && !bytes->empty()) unreadable_bytes = std::move(*bytes);
    }
  }
  if (first) return {};
  // Refused access says nothing about the content, so the error is returned and no defaults are
  // written.
  if (first.error().kind() == ErrorKind::kPermissionDenied) return first;
  if (unreadable_bytes) {
    // Keep what the user had before the defaults replace it.
    (void)platform::WriteFileAtomically(filePath + ".corrupt", *unreadable_bytes, 0600);
  }
  return WriteStep(filePath, data);
}

Status DiskPersistor::Save(const DataInterface& data) { return WriteStep(filePath, data); }

}  // namespace zt::sdk::configuration
