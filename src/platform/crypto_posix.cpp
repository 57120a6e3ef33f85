// OpenSSL's own SHA-1 and SHA-256 code, not its EVP layer: the first EVP digest of a process
// loads the configuration file and the default provider (some five million instructions),
// which every command paid for the one HMAC its usage record takes. These functions are
// deprecated in OpenSSL 3 but kept; they compute the same bytes without any set-up.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include "platform/crypto.h"

namespace zt::platform {
namespace {

class Sha1Digest final : public Digest {
 public:
  Sha1Digest() { SHA1_Init(&context_); }
  void Update(std::string_view bytes) override {
    SHA1_Update(&context_, bytes.data(), bytes.size());
  }
  Result<std::string> Finish() override {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1_Final(digest, &context_);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
  }

 private:
  SHA_CTX context_;
};

class Sha256Digest final : public Digest {
 public:
  Sha256Digest() { SHA256_Init(&context_); }
  void Update(std::string_view bytes) override {
    SHA256_Update(&context_, bytes.data(), bytes.size());
  }
  Result<std::string> Finish() override {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256_Final(digest, &context_);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
  }

 private:
  SHA256_CTX context_;
};

}  // namespace

Result<std::unique_ptr<Digest>> Digest::Start(DigestAlgorithm algorithm) {
  if (algorithm == DigestAlgorithm::kSha1) return std::unique_ptr<Digest>(new Sha1Digest());
  return std::unique_ptr<Digest>(new Sha256Digest());
}

std::string Sha256(std::string_view bytes) {
  Sha256Digest digest;
  digest.Update(bytes);
  return *digest.Finish();
}

}  // namespace zt::platform
