/*
 * Hands names to dlopen until one loads, then finds symbols in that handle with dlsym.
 */
#include <dlfcn.h>

#include "platform/shared_library.h"

namespace zt::platform {

Result<SharedLibrary> SharedLibrary::Open(std::initializer_list<std::string_view> names) {
  std::string failure = "no library name given";
  for (auto name : names) {
    // The copy adds the terminating null a string_view may lack; RTLD_NOW makes unresolved symbols
    // fail here, not mid-call.
    void* handle = ::dlopen(std::string(name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) return SharedLibrary(handle);
    const char* reason = ::dlerror();
    // Overwritten on every failure, so the last name's reason survives.
    failure = reason != nullptr ? reason : "cannot load " + std::string(name);
  }
  return Fail(failure, ErrorKind::kIo);
}

void* SharedLibrary::Symbol(const char* name) const {
  return handle_ == nullptr ? nullptr : ::dlsym(handle_, name);
}

}  // namespace zt::platform
