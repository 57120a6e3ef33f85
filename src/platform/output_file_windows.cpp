#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cwchar>
#include <string>

#include "platform/files.h"
#include "platform/output_file.h"
#include "platform/windows_files.h"
#include "platform/windows_text.h"

namespace zt::platform {
namespace {

int CrtModeOfNewFile(unsigned mode) {
  return (mode & 0200) != 0 ? (_S_IREAD | _S_IWRITE) : _S_IREAD;
}

// True when the system reads the path as the console's output: "CON", "CONOUT$" and the
// other names it takes for them (in a folder, with an extension), as GetFullPathNameW tells.
bool NamesTheConsoleOutput(const std::wstring& path) {
  const std::wstring full = FullPathOf(path);
  return _wcsicmp(full.c_str(), L"\\\\.\\CON") == 0 ||
         _wcsicmp(full.c_str(), L"\\\\.\\CONOUT$") == 0;
}

// The console's output, opened for reading and writing as CONOUT$: the C runtime opens "CON"
// write-only, and GetConsoleMode asks for a handle with read access, so the text would not be
// known for the console's and would go out as UTF-8 bytes read in its code page. -1 when the
// path names no console or there is none; the handle is not inherited.
int OpenConsoleOutput(std::string_view path) {
  if (!NamesTheConsoleOutput(Widen(path))) return -1;
  HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return -1;
  int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY | _O_BINARY);
  if (fd < 0) CloseHandle(console);
  return fd;
}

}  // namespace

OutputFile::~OutputFile() = default;  // the stream lives as long as the process

Result<std::unique_ptr<OutputFile>> OutputFile::OpenForAppend(std::string_view path,
                                                              unsigned new_file_mode) {
  if (int console = OpenConsoleOutput(path); console >= 0) {
    return std::unique_ptr<OutputFile>(new OutputFile(console, std::string(path)));
  }
  int fd =
      ::_wopen(Widen(path).c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
               CrtModeOfNewFile(new_file_mode));
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<OutputFile>(new OutputFile(fd, std::string(path)));
}

Result<std::unique_ptr<OutputFile>> OutputFile::CreateTruncated(std::string_view path,
                                                                unsigned new_file_mode) {
  if (int console = OpenConsoleOutput(path); console >= 0) {
    return std::unique_ptr<OutputFile>(new OutputFile(console, std::string(path)));
  }
  int fd = ::_wopen(Widen(path).c_str(), _O_WRONLY | _O_TRUNC | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                    CrtModeOfNewFile(new_file_mode));
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<OutputFile>(new OutputFile(fd, std::string(path)));
}

Result<std::unique_ptr<OutputFile>> OutputFile::OpenExisting(std::string_view path) {
  if (int console = OpenConsoleOutput(path); console >= 0) {
    return std::unique_ptr<OutputFile>(new OutputFile(console, std::string(path)));
  }
  // No _O_CREAT: a missing file stays missing, and a device (NUL, CON) is written as it is.
  // The open of a named pipe never waits here: one without a free server instance fails.
  int fd = ::_wopen(Widen(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return Fail(ErrorFromErrno(errno, "open", path));
  return std::unique_ptr<OutputFile>(new OutputFile(fd, std::string(path)));
}

std::unique_ptr<OutputFile> OutputFile::StandardError() {
  return std::unique_ptr<OutputFile>(new OutputFile(2, "standard error"));
}

Status OutputFile::Write(std::string_view data) {
  // The trace on standard error (or a file named CON) reaches a console as its other text
  // does; its UTF-8 bytes would be read in the console's code page.
  if (WriteToConsole(reinterpret_cast<void*>(::_get_osfhandle(descriptor_)), data)) return {};
  while (!data.empty()) {
    unsigned piece = data.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(data.size());
    int n = ::_write(descriptor_, data.data(), piece);
    if (n <= 0) return Fail(ErrorFromErrno(errno, "write", name_));
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Status OutputFile::Close() {
  if (descriptor_ < 0) return Fail("close: file already closed", ErrorKind::kIo);
  int fd = descriptor_;
  descriptor_ = -1;
  if (::_close(fd) != 0) return Fail(ErrorFromErrno(errno, "close", name_));
  return {};
}

}  // namespace zt::platform
