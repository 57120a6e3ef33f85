// Text at the Windows boundary: the system takes UTF-16, the program holds UTF-8.
// Used by the *_windows.cpp files only.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Writes UTF-8 text to the handle when it is a console, as the standard streams write to
// theirs (console_windows.cpp): as UTF-16, whatever the console's code page, with our colour
// sequences as text attributes. False, with nothing written, for any other handle (a file,
// a pipe), which takes the bytes as they are.
bool WriteToConsole(void* handle, std::string_view text);

// The system's message for a Windows error code, without its closing stop and line end.
std::string WindowsErrorText(unsigned long code);

// "<operation> <path>: <system message>" for a Windows error code, with the kind that
// callers test (not found, permission denied, else I/O).
Error ErrorFromWindows(unsigned long code, std::string_view operation, std::string_view path);

}  // namespace zt::platform
