// The load and save contract of every JSON settings file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration {

// An object that can be stored in a file.
class DataInterface {
 public:
  virtual ~DataInterface() = default;
  virtual Result<std::string> Marshal() const = 0;
  virtual Status Unmarshal(std::string_view bytes) = 0;
};

// Called by a merging save with the file's content as it is now (none when there is no file;
// a file that is there but cannot be read fails the save instead), while no other process
// can save the file: it brings the data to be saved up to date, this process's changes put
// onto that content. A failure says the content could not be parsed; the data is then saved
// as it stands.
using Rebase = std::function<Status(std::optional<std::string_view> current)>;

class Persistor {
 public:
  virtual ~Persistor() = default;
  virtual bool Exists() const = 0;
  virtual Status Load(DataInterface& data) = 0;
  virtual Status Save(const DataInterface& data) = 0;
  // A save that keeps what other processes saved since this one read the file: `rebase`
  // is called first (see Rebase). Without a file to share (the default) nothing is
  // rebased and the data is saved as it is.
  virtual Status SaveMerged(const DataInterface& data, const Rebase& rebase) {
    (void)rebase;
    return Save(data);
  }
  // Whether a Save could replace the file now, asked before a change that spans several
  // files writes any of them. None by default.
  virtual Status CheckWritable() const { return {}; }
  // Readies a change that spans several files, before it writes any of them: CheckWritable,
  // then the lock that orders the file's saves between processes, kept until Release; the
  // saves and loads in between use it rather than take it again. The change reserves each
  // of its files in one fixed order (so that two such changes never each hold a lock the
  // other waits for), and when one cannot be reserved it writes none. Only CheckWritable by
  // default.
  virtual Status Reserve() { return CheckWritable(); }
  virtual void Release() {}
  // While a change that spans several files holds their reservations, a persistor may keep
  // the saves from the files: a save then writes the new content in full beside its file and
  // leaves the file as it is, Replace puts that content in the file's place, and Restore,
  // after a Replace, puts back the bytes the file had at the reservation. The change replaces
  // its files only once each of them is written, and restores the ones replaced when a later
  // one cannot be. Release drops content not replaced. By default saves are whole at once
  // and these do nothing.
  //
  // Replace only renames, so that the change's files are replaced back to back (each new file
  // has its mode already); Settle, once all of them are (or the ones replaced are restored),
  // makes the replacement last (its folder synced). Restore puts the bytes back with the mode
  // the file had and makes its own undo last: a file that was not there before is removed and
  // its folder synced.
  virtual Status Replace() { return {}; }
  virtual Status Restore() { return {}; }
  virtual void Settle() {}
};

// Stores one object in one file. Load creates the file's directory (0700) and
// replaces a missing or unparsable file by the object's current content; a file that is
// there but cannot be read (a permission or I/O error) is an error and nothing is written. An
// unparsable file is first kept beside the original as "<name>.corrupt" (or "<name>.corrupt.N", the
// first number not taken), so the user's bytes survive, and one warning line on standard error
// names the copy. Saves replace the file atomically (temporary file and rename; mode 0600 when
// new); an existing file this process may not write is refused, as a write in place is.
//
// Every write, the one of Load included, holds the lock of "<name>.lock" beside the file (an
// advisory lock the system lets go of when a process ends), so that the saves of several
// processes come one after the other: a merging save reads the file again under the lock,
// and Load replaces a missing or damaged file only when no other process wrote it in the
// meantime. A run that writes nothing takes no lock. A lock that another process holds for
// longer than the wait fails the write ("lock <path>: held by another process for more than
// 10 seconds"); a lock file that cannot be opened (a directory this process may not write)
// leaves the write to fail or succeed as it would without one. Reserve takes the same lock
// and holds it until Release, and the saves in between keep to the temporary file until
// Replace (see Persistor); the bytes that Restore puts back are the ones read under that lock
// by the first of them (no file: Restore removes the one Replace made).
class DiskPersistor final : public Persistor {
 public:
  static constexpr long kLockWaitMilliseconds = 10000;

  explicit DiskPersistor(std::string file_path, long lock_wait_milliseconds = kLockWaitMilliseconds)
      : filePath(std::move(file_path)), lockWait(lock_wait_milliseconds) {}
  bool Exists() const override;
  Status Load(DataInterface& data) override;
  Status Save(const DataInterface& data) override;
  // The file's content is read again under the lock and handed to `rebase`; content that
  // it cannot read is first kept beside the file as Load keeps it ("<name>.corrupt").
  Status SaveMerged(const DataInterface& data, const Rebase& rebase) override;
  // The file's directory and an existing file must be writable (a temporary file is made
  // beside it and renamed over it): "open <path>: Permission denied" otherwise.
  Status CheckWritable() const override;
  Status Reserve() override;
  void Release() override;
  Status Replace() override;
  Status Restore() override;
  void Settle() override;
  const std::string& path() const { return filePath; }

  // The lock file beside the configuration file.
  std::string LockPath() const { return filePath + ".lock"; }

 private:
  // The lock for one write: none while reserved (the reservation's lock orders it), or when
  // the lock file cannot be opened at all; the error of a lock held too long.
  Result<std::optional<platform::FileLock>> LockForWrite() const;

  std::string filePath;
  long lockWait;
  bool reserved = false;
  std::optional<platform::FileLock> reservedLock;  // none when the lock file could not open
  // While reserved: the content written beside the file and not yet in its place (after
  // Replace, in its place and not settled yet); the file's bytes before the first save (none:
  // there was no file), once that save read them; and whether Replace put new content in the
  // file's place.
  std::optional<platform::PendingSave> pending;
  std::optional<std::optional<std::string>> bytesBefore;
  bool replaced = false;
};

// True when the path's metadata can be read (links followed); false on any failure.
bool FileExists(std::string_view path);

// Copies a regular file; "%s is not a regular file." for anything else.
Status CopyFile(std::string_view source, std::string_view destination);

}  // namespace zt::sdk::configuration
