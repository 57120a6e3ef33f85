#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include "platform/crypto.h"

namespace zt::platform {
namespace {

class OpenSslDigest : public Digest {
 public:
  explicit OpenSslDigest(EVP_MD_CTX* context) : context_(context) {}
  ~OpenSslDigest() override { EVP_MD_CTX_free(context_); }
  void Update(std::string_view bytes) override {
    EVP_DigestUpdate(context_, bytes.data(), bytes.size());
  }
  Result<std::string> Finish() override {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_DigestFinal_ex(context_, digest, &length) != 1) {
      return Fail("cannot finish a digest", ErrorKind::kGeneric);
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
  }

 private:
  EVP_MD_CTX* context_;
};

}  // namespace

Result<std::unique_ptr<Digest>> Digest::Start(DigestAlgorithm algorithm) {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  const EVP_MD* md = algorithm == DigestAlgorithm::kSha1 ? EVP_sha1() : EVP_sha256();
  if (context == nullptr || EVP_DigestInit_ex(context, md, nullptr) != 1) {
    EVP_MD_CTX_free(context);
    return Fail(algorithm == DigestAlgorithm::kSha1 ? "cannot set up a SHA-1 digest"
                                                     : "cannot set up a SHA-256 digest",
                ErrorKind::kGeneric);
  }
  return std::unique_ptr<Digest>(new OpenSslDigest(context));
}

std::string Sha256(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string HmacSha256(std::string_view key, std::string_view text) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length);
  return std::string(reinterpret_cast<const char*>(mac), length);
}

}  // namespace zt::platform
