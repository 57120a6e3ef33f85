#include <windows.h>

#include <string>

#include "platform/shared_library.h"
#include "platform/windows_text.h"

namespace zt::platform {

Result<SharedLibrary> SharedLibrary::Open(std::initializer_list<std::string_view> names) {
  std::string failure = "no library name given";
  for (auto name : names) {
    // Only the system directory: a DLL planted beside zt.exe or in the current directory is
    // never loaded in its place.
    HMODULE handle = LoadLibraryExW(Widen(name).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (handle != nullptr) return SharedLibrary(handle);
    failure = ErrorFromWindows(GetLastError(), "load", name).message();
  }
  return Fail(failure, ErrorKind::kIo);
}

void* SharedLibrary::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace zt::platform
