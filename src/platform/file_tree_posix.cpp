/*
 * Lists, removes, creates, resolves and reads paths through POSIX calls, returning a failure as an
 * error that names the operation and the path. RemoveTree looks at the top path and opens it if it
 * is a directory; RemoveInside then empties it, calling itself for subdirectories, so a directory
 * is removed only after its contents. Where cleanup comes between a failure and its report, errno
 * is copied first, since the cleanup may overwrite it.
 */
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/file_tree.h"
#include "platform/files.h"

namespace zt::platform {
namespace {

// Removes the entries of an open directory relative to its descriptor, so that a link
// swapped in while we work is never followed (unlinkat and O_NOFOLLOW, not paths).
Status RemoveInside(int dir_fd, const std::string& shown_path) {
  // The stream takes over dir_fd and closedir closes it; only after a failed fdopendir is it
  // closed by hand. Callers must not close it themselves.
  DIR* dir = ::fdopendir(dir_fd);
  if (dir == nullptr) {
    int saved = errno;
    ::close(dir_fd);
    return Fail(ErrorFromErrno(saved, "open", shown_path));
  }
  // Holds the first error while the loop goes on, so one entry that cannot be removed does not
  // keep its siblings.
  Status result;
  while (true) {
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string child_path = shown_path + "/" + name;
    struct stat info;
    if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT && result) result = Fail(ErrorFromErrno(errno, "stat", child_path));
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      int child_fd =
          ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child_fd < 0) {
        if (result) result = Fail(ErrorFromErrno(errno, "open", child_path));
        continue;
      }
      if (auto inner = RemoveInside(child_fd, child_path); !inner && result) result = inner;
      // If a failure inside left the directory non-empty, result already holds that cause and this
      // error does not replace it.
      if (::unlinkat(::dirfd(dir), name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT && result) {
        result = Fail(ErrorFromErrno(errno, "remove", child_path));
      }
    } else if (::unlinkat(::dirfd(dir), name.c_str(), 0) != 0 && errno != ENOENT && result) {
      result = Fail(ErrorFromErrno(errno, "remove", child_path));
    }
  }
  ::closedir(dir);
  return result;
}

}  // namespace

Result<std::vector<std::string>> ListDirectory(std::string_view path) {
  std::string p(path);
  DIR* dir = ::opendir(p.c_str());
  if (dir == nullptr) return Fail(ErrorFromErrno(errno, "open", path));
  std::vector<std::string> names;
  while (true) {
    // readdir returns null both at the end and on failure; only an errno zeroed beforehand tells
    // the two apart.
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      int saved = errno;
      ::closedir(dir);
      if (saved != 0) return Fail(ErrorFromErrno(saved, "read", path));
      return names;
    }
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
}

Status RemoveTree(std::string_view path) {
  std::string p(path);
  struct stat info;
  if (::lstat(p.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};
    return Fail(ErrorFromErrno(errno, "stat", path));
  }
  // lstat describes a link itself, so a link to a directory ends here too.
  if (!S_ISDIR(info.st_mode)) {
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
      return Fail(ErrorFromErrno(errno, "remove", path));
    }
    return {};
  }
  int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  Status inner = RemoveInside(fd, p);
  if (::rmdir(p.c_str()) != 0 && errno != ENOENT) {
    return Fail(ErrorFromErrno(errno, "remove", path));
  }
  return inner;
}

Result<std::string> CreateTempDirectory(std::string_view parent, std::string_view prefix) {
  // mkdtemp replaces the six X characters in place, so pattern must be writable and afterwards
  // holds the final path.
  std::string pattern = std::string(parent) + "/" + std::string(prefix) + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return Fail(ErrorFromErrno(errno, "mkdir", pattern));
  return pattern;
}

std::string SystemTempDirectory() {
  const char* dir = std::getenv("TMPDIR");
  if (dir != nullptr && *dir != '\0') return dir;
  return "/tmp";
}

Result<std::string> ResolveSymlinks(std::string_view path) {
  std::string p(path);
  char resolved[PATH_MAX];
  if (::realpath(p.c_str(), resolved) == nullptr) {
    return Fail(ErrorFromErrno(errno, "resolve", path));
  }
  return std::string(resolved);
}

Status ReadFileChunks(std::string_view path,
                      const std::function<void(std::string_view chunk)>& on_chunk) {
  std::string p(path);
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  char buffer[65536];
  while (true) {
    auto n = ::read(fd, buffer, sizeof(buffer));
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      return Fail(ErrorFromErrno(saved, "read", path));
    }
    if (n == 0) break;
    // The view points into buffer, which the next read overwrites, so a callback must copy what it
    // keeps. A file of 70000 bytes may arrive as 65536 and then 4464.
    on_chunk(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  ::close(fd);
  return {};
}

}  // namespace zt::platform
#endif
