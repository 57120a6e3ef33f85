// File-system facilities with errors as values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

// True when the path's metadata can be read (links followed).
bool PathExists(std::string_view path);
bool IsDirectory(std::string_view path);
bool IsRegularFile(std::string_view path);
// True when this process may open the existing path for writing (its effective ids
// checked, so a superuser may write a read-only file); false on any failure.
bool IsWritable(std::string_view path);

// Creates the directory and any missing ancestors with the given mode; an existing
// directory is left as it is. Fails with kPermissionDenied when access is refused.
Status CreateDirectories(std::string_view path, unsigned mode);

// The whole file. Fails with kNotFound, kPermissionDenied or kIo.
Result<std::string> ReadWholeFile(std::string_view path);

// Replaces the file's content without ever leaving it half-written: writes a temporary
// file in the same directory and renames it over the target. A symbolic link is
// followed (its target is replaced); an existing file keeps its mode, a new one gets
// new_file_mode, and the file has that mode from the moment it is in place. The directory is
// not created. The temporary ("<name>.tmp" and digits) is owner-only, whatever the target's
// mode, until its whole content is written; it gets the file's mode then, before the sync and
// the rename. A save first removes the temporaries that killed saves of the same file left
// behind, never one of a save still running. The content is synced before the rename, and on
// POSIX the directory after it, so that a save that returned outlasts a power cut (a directory
// that cannot be synced does not fail the save).
Status WriteFileAtomically(std::string_view path, std::string_view content, unsigned new_file_mode);

// WriteFileAtomically in its two steps, for a change that replaces several files or none:
// Write puts the whole content, with the file's mode, in the temporary beside the file and
// leaves the file as it is, and Replace renames the temporary over it later. A temporary not
// renamed is removed when Replace fails or the object goes.
class PendingSave {
 public:
  static Result<PendingSave> Write(std::string_view path, std::string_view content,
                                   unsigned new_file_mode);
  PendingSave(PendingSave&& other) noexcept;
  PendingSave& operator=(PendingSave&& other) noexcept;
  ~PendingSave();
  // Once; errors name the file ("rename <path>: ..."). Rename, then Settle.
  Status Replace();
  // Replace in its two steps, for a change whose files are renamed back to back, with nothing
  // between the renames: Rename puts the content in the file's place (its errors as
  // Replace's), and Settle, after it, syncs the file's folder as Replace does. Settle does
  // nothing but after a Rename that succeeded, and once.
  Status Rename();
  void Settle();

 private:
  struct State;
  explicit PendingSave(std::unique_ptr<State> state);
  // Replace's per-system steps (files_posix.cpp, files_windows.cpp): the rename of the
  // temporary over the target, whose error names the file, and what follows one that took
  // place (on POSIX the directory's sync).
  static Status RenameOverTarget(State& state);
  static void SettleReplacedFile(const State& state);
  std::unique_ptr<State> state_;
};

// True for a name WriteFileAtomically gives its temporaries beside the file `name`:
// "<name>.tmp" and one to nine digits.
bool IsSaveTemporaryOf(std::string_view entry, std::string_view name);

// Appends to the file, creating it with the given mode (before the umask).
Status AppendToFile(std::string_view path, std::string_view content, unsigned new_file_mode);

// Copies a regular file's bytes to the destination, created (mode 0666 before the
// umask) or truncated; "<source> is not a regular file." for anything else, and then
// the destination is not touched.
Status CopyRegularFile(std::string_view source, std::string_view destination);

Status RemoveFile(std::string_view path);
// RemoveFile, and then on POSIX the sync of the file's folder, so that the removal outlasts
// a power cut as a save's rename does (a folder that cannot be synced does not fail it).
Status RemoveFileDurably(std::string_view path);
Status SetFileMode(std::string_view path, unsigned mode);
// Mode bits (permissions) of the path, or an error.
Result<unsigned> FileMode(std::string_view path);
// Seconds since the epoch of the last modification, without following a final link.
Result<std::int64_t> LinkModificationTime(std::string_view path);

// Error for the current errno, with the path in the message.
Error ErrorFromErrno(int error_number, std::string_view operation, std::string_view path);

}  // namespace zt::platform
