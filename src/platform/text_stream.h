// A C stream that reads a text held in memory, for libraries that read only from a FILE*
// (the zone-file reader).
#pragma once

#include <cstdio>
#include <string_view>

namespace zt::platform {

// The stream, positioned at the text's start, or null when it cannot be made. The text may
// be released once this returns: the stream holds its own copy.
std::FILE* OpenTextStream(std::string_view text);

}  // namespace zt::platform
