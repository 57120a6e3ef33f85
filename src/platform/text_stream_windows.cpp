// The C runtime here has no memory streams: the text goes into a temporary file that only
// this process can open and that the system deletes when the stream closes.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <string>

#include "platform/text_stream.h"

namespace zt::platform {

std::FILE* OpenTextStream(std::string_view text) {
  wchar_t directory[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, directory);
  if (length == 0 || length > MAX_PATH) return nullptr;
  wchar_t name[MAX_PATH + 1];
  if (GetTempFileNameW(directory, L"zt", 0, name) == 0) return nullptr;
  HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DeleteFileW(name);
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (fd == -1) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "w+b");
  if (stream == nullptr) {
    _close(fd);
    return nullptr;
  }
  if (fwrite(text.data(), 1, text.size(), stream) != text.size() ||
      fseek(stream, 0, SEEK_SET) != 0) {
    fclose(stream);
    return nullptr;
  }
  return stream;
}

}  // namespace zt::platform
