// Settings files at the Windows boundary: the open for reading that lets another run's save
// replace the file meanwhile, and the full path that the system makes of a name. Used by the
// *_windows.cpp files only.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

// An existing file opened for reading, as a C runtime descriptor (binary, not inherited by
// child processes). It is shared in every way, deletion included: a save of another run
// replaces a settings file by a rename while this run may be reading it, and a reader that
// refused deletion would be refused itself while that rename runs. An open refused because
// another program holds the file in a way that excludes readers (a sharing violation) is
// tried again for a moment. The error is the one the C runtime's open gives: "open <path>:
// <reason>", with its errno (ENOENT, EACCES, ...) and kind.
Result<int> OpenForReading(std::string_view path);

// The full path that GetFullPathNameW makes of `path` (the current folder's in front of a
// relative one, "\\.\CON" of "CON"), or "" when it cannot make one.
std::wstring FullPathOf(const std::wstring& path);

}  // namespace zt::platform
