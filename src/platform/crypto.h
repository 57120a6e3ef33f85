// Digests from the system's crypto library (OpenSSL's digest code on POSIX, CNG on Windows),
// so that no other file includes either; the HMAC over them and base64 are our own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::platform {

enum class DigestAlgorithm { kSha1, kSha256 };

// A digest fed piece by piece (a file read in chunks).
class Digest {
 public:
  // Fails only when the system's crypto library cannot set the algorithm up.
  static Result<std::unique_ptr<Digest>> Start(DigestAlgorithm algorithm);
  virtual ~Digest() = default;
  virtual void Update(std::string_view bytes) = 0;
  // The raw digest (20 bytes for SHA-1, 32 for SHA-256); the object is spent afterwards.
  virtual Result<std::string> Finish() = 0;
};

// The raw SHA-256 digest of the bytes.
std::string Sha256(std::string_view bytes);
// The raw HMAC-SHA-256 of the text under the key.
std::string HmacSha256(std::string_view key, std::string_view text);

// Standard base64 with "=" padding.
std::string EncodeBase64(std::string_view bytes);
// Strict standard base64: length a multiple of four, only the alphabet, "=" only as the
// last one or two characters; nullopt otherwise.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace zt::platform
