// Loading a shared library at run time, for facilities that most runs never use (the
// HTTP transport loads libcurl on the first request).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

// An open library; it stays loaded for the rest of the process.
class SharedLibrary {
 public:
  // The first of the names that loads; the error names the last failure.
  static Result<SharedLibrary> Open(std::initializer_list<std::string_view> names);
  // The address of a symbol, or nullptr when the library has none of that name.
  void* Symbol(const char* name) const;

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* handle_ = nullptr;
};

}  // namespace zt::platform
