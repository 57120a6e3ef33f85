/*
 * Hashes a file's content with OpenSSL's EVP interface and compares its hexadecimal form with an
 * expected checksum. One context takes the chunks in the order they are read, and the digest is
 * finished once the whole read has succeeded.
 */
#include "runtime/process_helpers/checksum.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/file_tree.h"

namespace zt::helpers {

Result<Sha1Digest> CalculateFileSha1(std::string_view path) {
  // The smart pointer frees the context on every return below, the error paths included.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1) {
    return Fail("cannot set up a SHA-1 digest", ErrorKind::kGeneric);
  }
  auto read = platform::ReadFileChunks(path, [&](std::string_view chunk) {
    EVP_DigestUpdate(context.get(), chunk.data(), chunk.size());
  });
  if (!read) return Fail(read.error());
  Sha1Digest digest{};
  unsigned length = 0;
  // OpenSSL writes straight into the 20-byte array and reports the length, which must fill it
  // exactly.
  if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
    return Fail("cannot finish a SHA-1 digest", ErrorKind::kGeneric);
  }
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

}  // namespace zt::helpers
