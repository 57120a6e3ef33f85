// Files through the C runtime's wide-character calls (errno-based, like the POSIX build)
// and the Windows calls where the runtime has no equivalent (replacing rename, an open for
// reading that shares deletion).
//
// A save replaces the file by a rename of POSIX semantics where the system has one (Windows 10
// from its 1809 update, on NTFS): it replaces the file while readers that share its deletion
// hold it, as on POSIX, and they go on with what they opened. Elsewhere (older systems, other
// file systems, Wine) the classic rename of MoveFileEx is refused while any handle holds the
// file, and lands only between one reader's close and the next one's open.
//
// When another program holds a file open (an editor, a backup, a virus scanner), Windows can
// refuse this run's read of it or a save's rename over it. Such a refusal is tried again for
// two seconds, as a passing hold (another run reading the file) ends by then; past that the
// error says "open <path>: ..." or "rename <path>: the file is in use by another program,
// which has held it open for more than 2 seconds". Only a hold is called one: for a read, a
// sharing violation; for a rename, a refusal while the file, there and writable, is open in
// another handle (see WhyReplacementRefused). A rename is refused too while another program
// holds the save's temporary file without sharing its deletion (a backup or a virus scanner
// that opens each new file), the file itself being free: then the one held is the temporary,
// and the error names it, "rename <path>: the temporary file <temporary> is in use by another
// program, which has held it open for more than 2 seconds". A folder in the file's place is
// "Is a directory" as on POSIX ("read <path>: ..." for the read); a read-only file, or
// permissions that refuse it, keep the system's words, at once. The error is always the last
// attempt's.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/directory_making.h"
#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/pending_save.h"
#include "platform/windows_files.h"
#include "platform/windows_text.h"

namespace zt::platform {
namespace {

bool Stat(std::string_view path, struct _stat64& info) {
  return ::_wstat64(Widen(path).c_str(), &info) == 0;
}

// Windows knows one permission bit, "read-only": a mode without the owner's write bit
// makes the file read-only, any other leaves it writable.
int CrtMode(unsigned mode) { return (mode & 0200) != 0 ? (_S_IREAD | _S_IWRITE) : _S_IREAD; }

constexpr int kHoldWaitSeconds = 2;

// How a run of attempts ended: the last one's result (ERROR_SUCCESS or the call's error), and
// whether it was refused by a hold that lasted the whole wait.
struct Attempts {
  DWORD code;
  bool held_past_wait;
};

// A reader holds a settings file for one read of a small file, and a save holds it for one
// rename: an open or a rename that such a hold refuses is tried again, every few milliseconds,
// for at most two seconds; a hold longer than that is not a passing one, and its error stands.
// The pauses stay short because passing holds follow one another: between one reader's close
// and the next one's open the file is free only for a moment, and a save that looked every
// 50 ms could meet it open each time for the whole two seconds. `attempt` returns
// ERROR_SUCCESS or the call's error; `held` tells, for that error, whether a hold refused the
// attempt.
template <typename Attempt, typename Held>
Attempts RetryWhileHeld(Attempt&& attempt, Held&& held) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHoldWaitSeconds);
  constexpr std::chrono::milliseconds kLongestPause(5);
  std::chrono::milliseconds pause(1);
  while (true) {
    DWORD code = attempt();
    if (code == ERROR_SUCCESS || !held(code)) return {code, false};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {code, true};
    Sleep(static_cast<DWORD>(std::min(pause, left).count()));
    pause = std::min(pause * 2, kLongestPause);
  }
}

// The error of a read or a rename that another program's hold refused past the wait; `held`
// names the file held when it is not the one the operation names.
Error InUseError(std::string_view operation, std::string_view path, int code,
                 std::string_view held = "the file") {
  return Error(std::string(operation) + " " + std::string(path) + ": " + std::string(held) +
                   " is in use by another program, which has held it open for more than " +
                   std::to_string(kHoldWaitSeconds) + " seconds",
               ErrorKind::kPermissionDenied, code);
}

bool IsFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The errno that the C runtime's open gives for the Windows error of CreateFileW.
int ErrnoOfOpen(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
    case ERROR_DRIVE_LOCKED:
      return EACCES;
    default:
      // The runtime's range of write-protect to sharing-buffer errors (sharing and lock
      // violations among them) is "Permission denied" too.
      if (code >= ERROR_WRITE_PROTECT && code <= ERROR_SHARING_BUFFER_EXCEEDED) return EACCES;
      return EINVAL;
  }
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    unsigned piece =
        content.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(content.size());
    int n = ::_write(fd, content.data(), piece);
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A save killed before its rename leaves "<name>.tmpNNN" behind, tokens and all; the next
// save of the same file removes it. A save still writing holds its temporary open, which
// refuses the removal here; the last moments between its close and its rename are guarded
// by the age, as nothing can hold the name then.
void RemoveStaleTemporaries(const std::string& target) {
  std::string dir = DirName(target);
  std::string name = BaseName(target);
  auto entries = ListDirectory(dir.empty() ? "." : dir);
  if (!entries) return;
  const __time64_t now = ::_time64(nullptr);
  for (const std::string& entry : *entries) {
    if (!IsSaveTemporaryOf(entry, name)) continue;
    std::string path = dir.empty() ? entry : JoinPath({dir, entry});
    struct _stat64 info;
    if (Stat(path, info) && (info.st_mode & _S_IFMT) == _S_IFREG && now - info.st_mtime >= 3) {
      ::_wunlink(Widen(path).c_str());
    }
  }
}

// Why a rename over the file was refused with access denied or a sharing violation, which
// the call gives alike for a passing reader, another program's hold and the permissions. The
// rename needs the file opened for deletion: an open for deletion that shares everything
// fails with a sharing violation while a holder does not share deletion, succeeds while the
// holders share it (the rename is then refused with access denied as long as they keep the
// file open), and fails with access denied when the permissions refuse it; a folder and a
// read-only file are told by their attributes. The rename opens the temporary for deletion
// too, so a holder of the temporary that does not share deletion refuses it whatever the
// target is; the same open of the temporary tells that first.
enum class Refusal { kHeld, kTemporaryHeld, kNameFree, kFolder, kLasting };

Refusal WhyReplacementRefused(const std::wstring& temporary, const std::wstring& target) {
  HANDLE source =
      CreateFileW(temporary.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (source != INVALID_HANDLE_VALUE) {
    CloseHandle(source);
  } else if (GetLastError() == ERROR_SHARING_VIOLATION) {
    return Refusal::kTemporaryHeld;
  }
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Refusal::kFolder;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return Refusal::kLasting;
  }
  HANDLE probe =
      CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return Refusal::kHeld;  // by holders that share deletion
  }
  switch (GetLastError()) {
    case ERROR_SHARING_VIOLATION:
      return Refusal::kHeld;  // by a holder that does not share deletion
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return Refusal::kNameFree;  // the name is free now; the rename is tried again
    default:
      return Refusal::kLasting;
  }
}

// FileRenameInfoEx, which the MinGW headers declare for no _WIN32_WINNT that they take.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// The rename of POSIX semantics, by a handle of the temporary opened as MoveFileEx opens it
// (for deletion, sharing everything, written through); `nt_target` is the target's full name
// in the system's form. ERROR_SUCCESS or the call's error; `supported` is cleared when the
// system or the file system has no such rename.
DWORD RenameReplacingOpenFile(const std::wstring& temporary, const std::wstring& nt_target,
                              bool& supported) {
  HANDLE source =
      CreateFileW(temporary.c_str(), DELETE | SYNCHRONIZE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (source == INVALID_HANDLE_VALUE) return GetLastError();
  const std::size_t name_bytes = nt_target.size() * sizeof(wchar_t);
  std::vector<unsigned char> buffer(offsetof(FILE_RENAME_INFO, FileName) + name_bytes +
                                    sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name_bytes);
  std::memcpy(info->FileName, nt_target.data(), name_bytes);
  DWORD code =
      SetFileInformationByHandle(source, kFileRenameInfoEx, info, static_cast<DWORD>(buffer.size()))
          ? ERROR_SUCCESS
          : GetLastError();
  CloseHandle(source);
  if (code == ERROR_INVALID_PARAMETER || code == ERROR_NOT_SUPPORTED ||
      code == ERROR_INVALID_FUNCTION || code == ERROR_CALL_NOT_IMPLEMENTED) {
    supported = false;
  }
  return code;
}

// The target's full name in the system's form, or "" when the system cannot tell it.
std::wstring NtNameOf(const std::wstring& path) {
  std::wstring full = FullPathOf(path);
  return full.empty() ? full : WindowsNtPath(full);
}

}  // namespace

std::wstring FullPathOf(const std::wstring& path) {
  DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return {};
  full.resize(length);
  return full;
}

Result<int> OpenForReading(std::string_view path) {
  std::wstring wide = Widen(path);
  HANDLE file = INVALID_HANDLE_VALUE;
  Attempts opened = RetryWhileHeld(
      [&]() -> DWORD {
        file = CreateFileW(wide.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
      },
      [](DWORD error) { return error == ERROR_SHARING_VIOLATION; });
  if (file == INVALID_HANDLE_VALUE) {
    if (opened.held_past_wait) return Fail(InUseError("open", path, EACCES));
    // The open of a folder is refused here, where POSIX opens it and refuses its read.
    if (opened.code == ERROR_ACCESS_DENIED && IsFolder(wide)) {
      return Fail(ErrorFromErrno(EISDIR, "read", path));
    }
    return Fail(ErrorFromErrno(ErrnoOfOpen(opened.code), "open", path));
  }
  int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    int saved = errno;
    CloseHandle(file);
    return Fail(ErrorFromErrno(saved, "open", path));
  }
  return fd;
}

bool PathExists(std::string_view path) {
  struct _stat64 info;
  return Stat(path, info);
}

bool IsDirectory(std::string_view path) {
  struct _stat64 info;
  return Stat(path, info) && (info.st_mode & _S_IFMT) == _S_IFDIR;
}

bool IsRegularFile(std::string_view path) {
  struct _stat64 info;
  return Stat(path, info) && (info.st_mode & _S_IFMT) == _S_IFREG;
}

bool IsWritable(std::string_view path) { return ::_waccess(Widen(path).c_str(), 2) == 0; }

int MakeOneDirectory(std::string_view path, unsigned) {
  return ::_wmkdir(Widen(path).c_str()) == 0 ? 0 : errno;
}

// "C:" and "\\server\share" are roots: they exist or cannot be made.
bool IsVolumeRoot(std::string_view parent) { return parent.size() == 2 && parent[1] == ':'; }

PendingSave::State::~State() {
  if (temporary.empty()) return;
  const std::wstring wide = Widen(temporary);
  // A read-only file is not removed: the temporary may have been given a read-only mode.
  ::_wchmod(wide.c_str(), _S_IREAD | _S_IWRITE);
  ::_wunlink(wide.c_str());
}

Result<PendingSave> PendingSave::Write(std::string_view path, std::string_view content,
                                       unsigned new_file_mode) {
  std::string target(path);
  unsigned mode = new_file_mode;
  struct _stat64 info;
  if (Stat(target, info)) mode = static_cast<unsigned>(info.st_mode & 0777);
  // A read-only target is refused as a write in place would be (MoveFileEx would replace it).
  if (Stat(target, info) && !IsWritable(target)) return Fail(ErrorFromErrno(EACCES, "open", path));

  // Before this save's own temporary exists, so a full disk gets the space of old ones back.
  RemoveStaleTemporaries(target);
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = target + ".tmp" + std::to_string(random() % 1000000000);
    fd = ::_wopen(Widen(temporary).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno != EEXIST) return Fail(ErrorFromErrno(errno, "open", path));
  }
  if (fd < 0) return Fail(ErrorFromErrno(EEXIST, "open", path));
  auto state = std::make_unique<State>();
  state->path = target;
  state->target = target;
  state->temporary = temporary;
  state->mode = mode;
  bool ok = WriteAll(fd, content);
  int saved = errno;
  if (ok && ::_commit(fd) != 0) {
    ok = false;
    saved = errno;
  }
  if (::_close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) return Fail(ErrorFromErrno(saved, "write", path));
  // The file has its mode from the moment it is in place, whatever ends the run after the
  // rename, as on POSIX.
  ::_wchmod(Widen(state->temporary).c_str(), CrtMode(mode));
  return PendingSave(std::move(state));
}

// A file that is open is not always replaced: the rename can be refused while another run
// reads the file for a moment, outside the lock that orders the saves, or while another
// program holds it. Only a hold is waited for, and each attempt's refusal is looked at anew
// (see WhyReplacementRefused), so that the error is the last attempt's. An attempt is the
// rename of POSIX semantics while the system has it, and the classic one after it when it is
// refused: a refusal of the first for any reason leaves the save as it was without it.
Status PendingSave::RenameOverTarget(State& state) {
  const std::wstring temporary = Widen(state.temporary);
  const std::wstring target = Widen(state.target);
  const std::wstring nt_target = NtNameOf(target);
  bool posix_rename = !nt_target.empty();
  Refusal refusal = Refusal::kLasting;
  Attempts renamed = RetryWhileHeld(
      [&]() -> DWORD {
        if (posix_rename &&
            RenameReplacingOpenFile(temporary, nt_target, posix_rename) == ERROR_SUCCESS) {
          return ERROR_SUCCESS;
        }
        return MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? ERROR_SUCCESS
                   : GetLastError();
      },
      [&](DWORD error) {
        refusal = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION
                      ? WhyReplacementRefused(temporary, target)
                      : Refusal::kLasting;
        return refusal == Refusal::kHeld || refusal == Refusal::kTemporaryHeld ||
               refusal == Refusal::kNameFree;
      });
  if (renamed.code == ERROR_SUCCESS) return {};
  if (renamed.held_past_wait && refusal == Refusal::kHeld) {
    return Fail(InUseError("rename", state.path, static_cast<int>(ERROR_SHARING_VIOLATION)));
  }
  if (renamed.held_past_wait && refusal == Refusal::kTemporaryHeld) {
    return Fail(InUseError("rename", state.path, static_cast<int>(ERROR_SHARING_VIOLATION),
                           "the temporary file " + state.temporary));
  }
  if (refusal == Refusal::kFolder) return Fail(ErrorFromErrno(EISDIR, "rename", state.path));
  return Fail(ErrorFromWindows(renamed.code, "rename", state.path));
}

// The file got its mode before the rename, and either rename, written through, returned once it
// was on the disk: Windows has no folder to sync.
void PendingSave::SettleReplacedFile(const State&) {}

Status AppendToFile(std::string_view path, std::string_view content, unsigned new_file_mode) {
  int fd = ::_wopen(Widen(path).c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY,
                    CrtMode(new_file_mode));
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  bool ok = WriteAll(fd, content);
  int saved = errno;
  ::_close(fd);
  if (!ok) return Fail(ErrorFromErrno(saved, "write", path));
  return {};
}

Status RemoveFile(std::string_view path) {
  std::wstring wide = Widen(path);
  if (::_wremove(wide.c_str()) != 0 && ::_wrmdir(wide.c_str()) != 0) {
    return Fail(ErrorFromErrno(errno, "remove", path));
  }
  return {};
}

// A removal is as durable as the file system makes it: Windows has no sync of a folder's
// entries short of flushing the whole volume.
Status RemoveFileDurably(std::string_view path) { return RemoveFile(path); }

Status SetFileMode(std::string_view path, unsigned mode) {
  if (::_wchmod(Widen(path).c_str(), CrtMode(mode)) != 0) {
    return Fail(ErrorFromErrno(errno, "chmod", path));
  }
  return {};
}

Result<unsigned> FileMode(std::string_view path) {
  struct _stat64 info;
  if (!Stat(path, info)) return Fail(ErrorFromErrno(errno, "stat", path));
  return static_cast<unsigned>(info.st_mode & 0777);
}

Result<std::int64_t> LinkModificationTime(std::string_view path) {
  struct _stat64 info;
  if (!Stat(path, info)) return Fail(ErrorFromErrno(errno, "stat", path));
  return static_cast<std::int64_t>(info.st_mtime);
}

Status CopyRegularFile(std::string_view source, std::string_view destination) {
  std::string from(source);
  if (!IsRegularFile(source)) {
    if (!PathExists(source)) return Fail(ErrorFromErrno(ENOENT, "open", source));
    return Fail(from + " is not a regular file.");
  }
  auto opened = OpenForReading(source);
  if (!opened) return Fail(opened.error());
  int in = *opened;
  int out = ::_wopen(Widen(destination).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                     _S_IREAD | _S_IWRITE);
  if (out < 0) {
    int saved = errno;
    ::_close(in);
    return Fail(ErrorFromErrno(saved, "open", destination));
  }
  char buffer[65536];
  Status result;
  while (true) {
    int n = ::_read(in, buffer, sizeof(buffer));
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
  ::_close(in);
  ::_close(out);
  return result;
}

}  // namespace zt::platform
