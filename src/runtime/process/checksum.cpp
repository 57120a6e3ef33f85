/*
 * Hashes a file's content with the platform's SHA-1 digest and compares its hexadecimal form with
 * an expected checksum. Chunks go into one digest context in the order they are read, and a failed
 * start or read returns its own error before the digest is finished.
 */
#include "runtime/process/checksum.h"

#include <cstring>

#include "platform/crypto.h"
#include "platform/file_tree.h"

namespace zt::runtime::process {

Result<Sha1Digest> CalculateFileSha1(std::string_view path) {
  auto context = platform::Digest::Start(platform::DigestAlgorithm::kSha1);
  if (!context) return Fail(context.error());
  auto read =
      platform::ReadFileChunks(path, [&](std::string_view chunk) { (*context)->Update(chunk); });
  if (!read) return Fail(read.error());
  auto bytes = (*context)->Finish();
  Sha1Digest digest{};
  // The size is checked before the copy, which reads exactly 20 bytes from the result.
  if (!bytes || bytes->size() != digest.size()) {
    return Fail("cannot finish a SHA-1 digest", ErrorKind::kGeneric);
  }
  std::memcpy(digest.data(), bytes->data(), digest.size());
  return digest;
}

std::string Sha1Hex(const Sha1Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (std::uint8_t byte : digest) {
    // High half first, so the byte 0x3a gives "3a".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

bool CheckSha1(std::string_view path, std::string_view checksum) {
  auto digest = CalculateFileSha1(path);
  return digest && Sha1Hex(*digest) == checksum;
}

}  // namespace zt::runtime::process
