// What both systems' file code shares: the C library's error numbers mean the same there.
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace zt::platform {

Error ErrorFromErrno(int error_number, std::string_view operation, std::string_view path) {
  std::string message = std::string(operation) + " " + std::string(path) + ": " +
                        std::strerror(error_number);
  ErrorKind kind = ErrorKind::kIo;
  if (error_number == EACCES || error_number == EPERM) kind = ErrorKind::kPermissionDenied;
  if (error_number == ENOENT || error_number == ENOTDIR) kind = ErrorKind::kNotFound;
  return Error(std::move(message), kind, error_number);
}

}  // namespace zt::platform
