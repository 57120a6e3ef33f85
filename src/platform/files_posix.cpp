#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "platform/directory_making.h"
#include "platform/files.h"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include "platform/file_tree.h"
#include "platform/paths.h"
#include "platform/pending_save.h"

namespace zt::platform {

bool PathExists(std::string_view path) {
  struct stat info;
  return ::stat(std::string(path).c_str(), &info) == 0;
}

bool IsDirectory(std::string_view path) {
  struct stat info;
  return ::stat(std::string(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(std::string_view path) {
  struct stat info;
  return ::stat(std::string(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsWritable(std::string_view path) {
#ifdef _WIN32
  return ::_access(std::string(path).c_str(), 2) == 0;
#else
  return ::faccessat(AT_FDCWD, std::string(path).c_str(), W_OK, AT_EACCESS) == 0;
#endif
}

int MakeOneDirectory(std::string_view path, unsigned mode) {
  return ::mkdir(std::string(path).c_str(), static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

bool IsVolumeRoot(std::string_view) { return false; }

namespace {

std::string ResolveLinks(std::string path) {
#ifndef _WIN32
  // Follow a chain of links so the rename replaces the target, not the link.
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    char buffer[PATH_MAX];
    auto n = ::readlink(path.c_str(), buffer, sizeof(buffer) - 1);
    if (n <= 0) break;
    std::string target(buffer, static_cast<std::size_t>(n));
    if (!target.empty() && target[0] != '/') {
      std::string dir = DirName(path);
      target = dir.empty() ? target : JoinPath({dir, target});
    }
    path = target;
  }
#endif
  return path;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    auto n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// True when `path` still names the open file: a temporary whose name was taken away
// between its creation and its lock is no longer ours.
bool NamesOpenFile(int fd, const std::string& path) {
  struct stat opened;
  struct stat named;
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A save killed between creating its temporary file and the rename leaves that file behind,
// tokens and all; the next save of the same file removes it. A live save holds a lock on its
// temporary file from the moment after it made it, and checks once it holds the lock that
// the name is still its file (see CreateLockedTemporary), so only the temporaries of saves
// that have ended are removed, however young they are.
void RemoveStaleTemporaries(const std::string& target) {
  std::string dir = DirName(target);
  std::string name = BaseName(target);
  auto entries = ListDirectory(dir.empty() ? "." : dir);
  if (!entries) return;
  for (const std::string& entry : *entries) {
    if (!IsSaveTemporaryOf(entry, name)) continue;
    std::string path = dir.empty() ? entry : JoinPath({dir, entry});
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        NamesOpenFile(fd, path)) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
}

// A new temporary file beside `target`, "<target>.tmp" and up to nine digits, owner-only
// (it holds the tokens until it is renamed, whatever mode the target keeps), and locked.
// The descriptor, or -1 with errno set.
int CreateLockedTemporary(const std::string& target, std::string& temporary) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = target + ".tmp" + std::to_string(random() % 1000000000);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno != EEXIST) return -1;
      continue;
    }
    // Another save may have found the file in the moment before the lock and removed it as
    // stale: then the name is gone (or another's), and a new one is made.
    if (::flock(fd, LOCK_EX) == 0 && NamesOpenFile(fd, temporary)) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// An entry made or removed in a folder is on the disk once the folder is synced. A folder this
// process may not read, or a file system that does not sync folders, is left as it is.
void SyncFolderOf(const std::string& path) {
  std::string folder = DirName(path);
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

// The temporary is written, given the file's mode, synced and closed; the second descriptor
// keeps the lock (see RemoveStaleTemporaries) past the checked close, until the rename.
PendingSave::State::~State() {
  if (!temporary.empty()) ::unlink(temporary.c_str());
  if (lock_fd >= 0) ::close(lock_fd);
}

Result<PendingSave> PendingSave::Write(std::string_view path, std::string_view content,
                                       unsigned new_file_mode) {
  auto state = std::make_unique<State>();
  state->path = std::string(path);
  state->target = ResolveLinks(std::string(path));
  state->mode = new_file_mode;
  struct stat info;
  if (::stat(state->target.c_str(), &info) == 0) state->mode = info.st_mode & 07777;

  // Before this save's own temporary exists, so a full disk gets the space of old ones back.
  RemoveStaleTemporaries(state->target);
  std::string temporary;
  int fd = CreateLockedTemporary(state->target, temporary);
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  state->temporary = std::move(temporary);
  state->lock_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  bool ok = state->lock_fd >= 0 && WriteAll(fd, content);
  int saved = errno;
  // Owner-only while it is written, the temporary has the mode the file keeps (or a new file's,
  // whatever the umask) once its content is whole, before the sync: the file has that mode from
  // the moment it is in place, whatever ends the run after the rename, and an undo that reads
  // the mode there puts it back. A file system that refuses modes leaves the save as it was.
  if (ok) (void)::fchmod(fd, static_cast<mode_t>(state->mode));
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    saved = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) return Fail(ErrorFromErrno(saved, "write", path));
  return PendingSave(std::move(state));
}

Status PendingSave::RenameOverTarget(State& state) {
  if (std::rename(state.temporary.c_str(), state.target.c_str()) == 0) return {};
  return Fail(ErrorFromErrno(errno, "rename", state.path));
}

// The rename is an entry of the folder, which is on the disk once the folder is synced: before
// that a power cut can bring back the old file, or none, after a save that returned. A failure
// does not fail the save: the file is replaced already, and a caller told otherwise would
// report, or undo, a change that took place (a folder this process may not read, or a file
// system that does not sync folders, keeps the durability it had).
void PendingSave::SettleReplacedFile(const State& state) { SyncFolderOf(state.target); }

Status AppendToFile(std::string_view path, std::string_view content, unsigned new_file_mode) {
  std::string p(path);
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND, static_cast<mode_t>(new_file_mode));
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  bool ok = WriteAll(fd, content);
  int saved = errno;
  ::close(fd);
  if (!ok) return Fail(ErrorFromErrno(saved, "write", path));
  return {};
}

Status RemoveFile(std::string_view path) {
  if (std::remove(std::string(path).c_str()) != 0) {
    return Fail(ErrorFromErrno(errno, "remove", path));
  }
  return {};
}

Status RemoveFileDurably(std::string_view path) {
  if (Status removed = RemoveFile(path); !removed) return removed;
  SyncFolderOf(std::string(path));
  return {};
}

Status SetFileMode(std::string_view path, unsigned mode) {
#ifndef _WIN32
  if (::chmod(std::string(path).c_str(), static_cast<mode_t>(mode)) != 0) {
    return Fail(ErrorFromErrno(errno, "chmod", path));
  }
#endif
  return {};
}

Result<unsigned> FileMode(std::string_view path) {
  struct stat info;
  if (::stat(std::string(path).c_str(), &info) != 0) {
    return Fail(ErrorFromErrno(errno, "stat", path));
  }
  return static_cast<unsigned>(info.st_mode & 07777);
}

Result<std::int64_t> LinkModificationTime(std::string_view path) {
  struct stat info;
#ifdef _WIN32
  int rc = ::stat(std::string(path).c_str(), &info);
#else
  int rc = ::lstat(std::string(path).c_str(), &info);
#endif
  if (rc != 0) return Fail(ErrorFromErrno(errno, "stat", path));
  return static_cast<std::int64_t>(info.st_mtime);
}

Status CopyRegularFile(std::string_view source, std::string_view destination) {
  std::string from(source);
  int in = ::open(from.c_str(), O_RDONLY);
  if (in < 0) return Fail(ErrorFromErrno(errno, "open", source));
  struct stat info;
  if (::fstat(in, &info) != 0) {
    int saved = errno;
    ::close(in);
    return Fail(ErrorFromErrno(saved, "stat", source));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(in);
    return Fail(from + " is not a regular file.");
  }
  std::string to(destination);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out < 0) {
    int saved = errno;
    ::close(in);
    return Fail(ErrorFromErrno(saved, "open", destination));
  }
  char buffer[65536];
  Status result;
  while (true) {
    auto n = ::read(in, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = Fail(ErrorFromErrno(errno, "read", source));
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) {
      result = Fail(ErrorFromErrno(errno, "write", destination));
      break;
    }
  }
  ::close(in);
  ::close(out);
  return result;
}

}  // namespace zt::platform
