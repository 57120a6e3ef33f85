// Directory trees and streamed reads: listing, removing without following links,
// fresh temporary directories, resolving links, and reading a file piece by piece.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::platform {

// The names of the directory's entries ("." and ".." left out), in no fixed order.
Result<std::vector<std::string>> ListDirectory(std::string_view path);

// Removes the path and, for a directory, everything inside it. A symbolic link is
// removed as a link: its target is never entered or touched. A missing path is no error.
Status RemoveTree(std::string_view path);

// Creates a new directory inside parent whose name is prefix followed by a random
// suffix (mode 0700) and returns its full path.
Result<std::string> CreateTempDirectory(std::string_view parent, std::string_view prefix);
// The system's directory for temporary files: TMPDIR when set and not empty, else "/tmp".
std::string SystemTempDirectory();

// The absolute path with every symbolic link resolved; the path must exist.
Result<std::string> ResolveSymlinks(std::string_view path);

// Reads the file from start to end and hands each piece to on_chunk as it is read,
// so that a large file is never held whole.
Status ReadFileChunks(std::string_view path,
                      const std::function<void(std::string_view chunk)>& on_chunk);

}  // namespace zt::platform
