// The per-system steps of CreateDirectories (files.cpp), which walks up the path itself. Used
// by the files*.cpp files only.
#pragma once

#include <string_view>

namespace zt::platform {

// Makes the one directory: 0, or the C library's error number (EEXIST when something is there).
int MakeOneDirectory(std::string_view path, unsigned mode);

// True for a parent that is a root of the file system, made by no one: on Windows a drive
// ("C:") or a share; on POSIX none besides what DirName gives back unchanged ("/").
bool IsVolumeRoot(std::string_view parent);

}  // namespace zt::platform
