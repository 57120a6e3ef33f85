// The load and save contract of every JSON settings file.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::sdk::configuration {

// An object that can be stored in a file.
class DataInterface {
 public:
  virtual ~DataInterface() = default;
  virtual Result<std::string> Marshal() const = 0;
  virtual Status Unmarshal(std::string_view bytes) = 0;
};

class Persistor {
 public:
  virtual ~Persistor() = default;
  virtual bool Exists() const = 0;
  virtual Status Load(DataInterface& data) = 0;
  virtual Status Save(const DataInterface& data) = 0;
  // Whether a Save could replace the file now, asked before a change that spans several
  // files writes any of them. None by default.
  virtual Status CheckWritable() const { return {}; }
};

// Stores one object in one file. Load creates the file's directory (0700) and
// replaces a missing or unparsable file by the object's current content; a
// permission error is returned and nothing is written. An unparsable file is first
// kept beside the original as "<name>.corrupt" (or "<name>.corrupt.N", the first number
// not taken), so the user's bytes survive, and one warning line on standard error names
// the copy. Saves replace the file atomically (temporary file and rename; mode 0600 when
// new); an existing file this process may not write is refused, as a write in place is.
class DiskPersistor final : public Persistor {
 public:
  explicit DiskPersistor(std::string file_path) : filePath(std::move(file_path)) {}
  bool Exists() const override;
  Status Load(DataInterface& data) override;
  Status Save(const DataInterface& data) override;
  // The file's directory and an existing file must be writable (a temporary file is made
  // beside it and renamed over it): "open <path>: Permission denied" otherwise.
  Status CheckWritable() const override;
  const std::string& path() const { return filePath; }

 private:
  std::string filePath;
};

// True when the path's metadata can be read (links followed); false on any failure.
bool FileExists(std::string_view path);

// Copies a regular file; "%s is not a regular file." for anything else.
Status CopyFile(std::string_view source, std::string_view destination);

}  // namespace zt::sdk::configuration
