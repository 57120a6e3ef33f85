// Built from the platform's own file calls only, so both systems share it.
#include "platform/replacing_file.h"

#include <cerrno>
#include <random>

#include "platform/files.h"
#include "platform/new_file.h"
#include "platform/rename.h"

namespace zt::platform {
namespace {

constexpr int kTemporaryNameTries = 8;

// The temporary's name is ours, not the user's: a failure names the target. `named` is what
// the step's own error put after the operation ("<temp>", or "<temp> <target>" for the rename).
Error AboutTarget(const Error& error, std::string_view operation, std::string_view named,
                  std::string_view path) {
  std::string prefix = std::string(operation) + " " + std::string(named) + ": ";
  std::string_view reason = error.message();
  if (reason.starts_with(prefix)) reason.remove_prefix(prefix.size());
  return Error(std::string(operation) + " " + std::string(path) + ": " + std::string(reason),
               error.kind(), error.code());
}

}  // namespace

ReplacingFile::ReplacingFile() = default;

ReplacingFile::~ReplacingFile() {
  file_.reset();
  if (!temp_.empty()) (void)RemoveFile(temp_);
}

Result<std::unique_ptr<ReplacingFile>> ReplacingFile::Prepare(std::string_view path, unsigned mode,
                                                              ModeRule rule) {
  auto replacing = std::unique_ptr<ReplacingFile>(new ReplacingFile());
  replacing->path_ = std::string(path);
  replacing->mode_ = mode;
  replacing->rule_ = rule;
  std::random_device random;
  Error last("");
  std::string last_temp;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string temp =
        replacing->path_ + ".tmp-" + std::to_string(random()) + std::to_string(random());
    // An exact mode is set at the end; until then only the owner's bits are given, so that
    // nobody else can open the file in between.
    auto file = NewFile::Create(temp, rule == ModeRule::kExact ? (mode & 0700u) : mode);
    if (file) {
      replacing->temp_ = std::move(temp);
      replacing->file_ = std::move(*file);
      return replacing;
    }
    last = file.error();
    last_temp = std::move(temp);
    if (last.code() != EEXIST) break;
  }
  return Fail(AboutTarget(last, "open", last_temp, path));
}

Status ReplacingFile::Commit(std::string_view content) {
  if (!file_) return Fail(ErrorFromErrno(EBADF, "write", path_));
  if (auto written = file_->Write(content); !written) {
    return Fail(AboutTarget(written.error(), "write", temp_, path_));
  }
  if (auto synced = file_->Sync(); !synced)
    return Fail(AboutTarget(synced.error(), "sync", temp_, path_));
  if (auto closed = file_->Close(); !closed) {
    return Fail(AboutTarget(closed.error(), "close", temp_, path_));
  }
  file_.reset();
  // The umask may have narrowed the mode the file was created with, never widened it.
  if (rule_ == ModeRule::kExact) {
    if (auto set = SetFileMode(temp_, mode_); !set) {
      return Fail(AboutTarget(set.error(), "chmod", temp_, path_));
    }
  }
  if (auto renamed = RenamePath(temp_, path_); !renamed) {
    return Fail(AboutTarget(renamed.error(), "rename", temp_ + " " + path_, path_));
  }
  temp_.clear();
  return {};
}

Status ReplaceFile(std::string_view path, std::string_view content, unsigned mode, ModeRule rule) {
  auto file = ReplacingFile::Prepare(path, mode, rule);
  if (!file) return Fail(file.error());
  return (*file)->Commit(content);
}

}  // namespace zt::platform
