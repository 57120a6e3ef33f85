// SHA-1 of downloaded files, compared with the checksum a release or plug-in list
// publishes (40 lower-case hexadecimal digits, compared exactly).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::runtime::process {

using Sha1Digest = std::array<std::uint8_t, 20>;

// The SHA-1 of the file's whole content, read piece by piece.
Result<Sha1Digest> CalculateFileSha1(std::string_view path);

// The digest as 40 lower-case hexadecimal digits.
std::string Sha1Hex(const Sha1Digest& digest);

// True when the file's SHA-1 in lower-case hexadecimal equals checksum byte for byte;
// any error reading the file gives false.
bool CheckSha1(std::string_view path, std::string_view checksum);

}  // namespace zt::runtime::process
