// What both systems' file code shares: the C library's error numbers mean the same there, and
// a save is replaced in the same steps, each done the system's own way.
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/directory_making.h"
#include "platform/file_tree.h"
#include "platform/paths.h"
#include "platform/pending_save.h"

namespace zt::platform {

// The message reads "open a/b: " followed by the system's text, and the number is kept beside the
// kind. ENOTDIR counts as not found, since a file standing where a directory is needed means the
// path cannot exist.
Error ErrorFromErrno(int error_number, std::string_view operation, std::string_view path) {
  std::string message =
      std::string(operation) + " " + std::string(path) + ": " + std::strerror(error_number);
  ErrorKind kind = ErrorKind::kIo;
  if (error_number == EACCES || error_number == EPERM) kind = ErrorKind::kPermissionDenied;
  if (error_number == ENOENT || error_number == ENOTDIR) kind = ErrorKind::kNotFound;
  return Error(std::move(message), kind, error_number);
}

Status CreateDirectories(std::string_view path, unsigned mode) {
  if (path.empty()) return {};
  if (IsDirectory(path)) return {};
  std::string parent = DirName(path);
  // Ancestors are made first: for "a/b/c" the calls go down to "a", then create "a", "a/b" and
  // "a/b/c". An empty parent, a path that is its own parent or a volume root ends the recursion.
  if (!parent.empty() && parent != path && !IsVolumeRoot(parent)) {
    if (auto status = CreateDirectories(parent, mode); !status) return status;
  }
  int error = MakeOneDirectory(path, mode);
  if (error != 0 && error != EEXIST) return Fail(ErrorFromErrno(error, "mkdir", path));
  // EEXIST is fine if another process made the directory since the first check; anything else
  // under that name is an error.
  if (error != 0 && !IsDirectory(path)) return Fail(ErrorFromErrno(ENOTDIR, "mkdir", path));
  return {};
}

Result<std::string> ReadWholeFile(std::string_view path) {
  std::string content;
  auto status = ReadFileChunks(path, [&](std::string_view chunk) { content.append(chunk); });
  if (!status) return Fail(status.error());
  return content;
}

PendingSave::PendingSave(std::unique_ptr<State> state) : state_(std::move(state)) {}
// These members are defaulted here because files.h only declares State, and unique_ptr needs the
// full type to destroy it.
PendingSave::PendingSave(PendingSave&& other) noexcept = default;
PendingSave& PendingSave::operator=(PendingSave&& other) noexcept = default;
PendingSave::~PendingSave() = default;

Status PendingSave::Replace() {
  if (Status renamed = Rename(); !renamed) return renamed;
  Settle();
  return {};
}

Status PendingSave::Rename() {
  // There is no state after a move or a failed Rename; an empty temporary below means the rename
  // already took place.
  if (!state_) return Fail(ErrorFromErrno(EBADF, "rename", ""));
  State& state = *state_;
  if (state.temporary.empty()) return Fail(ErrorFromErrno(EBADF, "rename", state.path));
  if (Status renamed = RenameOverTarget(state); !renamed) {
    state_.reset();  // the temporary goes at once
    return renamed;
  }
  // The name now belongs to nothing of ours, so State's destructor must not try to remove it.
  state.temporary.clear();
  state.renamed = true;
  return {};
}

void PendingSave::Settle() {
  if (!state_ || !state_->renamed) return;
  state_->renamed = false;
  SettleReplacedFile(*state_);
}

Status WriteFileAtomically(std::string_view path, std::string_view content,
                           unsigned new_file_mode) {
  auto pending = PendingSave::Write(path, content, new_file_mode);
  if (!pending) return Fail(pending.error());
  return pending->Replace();
}

bool IsSaveTemporaryOf(std::string_view entry, std::string_view name) {
  constexpr std::string_view kMark = ".tmp";
  if (!entry.starts_with(name) || !entry.substr(name.size()).starts_with(kMark)) return false;
  std::string_view digits = entry.substr(name.size() + kMark.size());
  // Temporaries get a random number below 1000000000, hence at most nine digits. For "a.json",
  // "a.json.tmp42" matches, but "a.json.tmp" and "a.json.tmp4x" do not.
  if (digits.empty() || digits.size() > 9) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace zt::platform
