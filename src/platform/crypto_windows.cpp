// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include "platform/crypto.h"

namespace zt::platform {
namespace {

// An NTSTATUS is signed: errors and warnings are negative, while zero and the informational codes
// count as success.
constexpr bool Succeeded(NTSTATUS status) { return status >= 0; }

// Hashes through a CNG algorithm handle opened per use:
// digests are rare in a run, so keeping providers open buys nothing.
class CngDigest : public Digest {
 public:
  // Takes ownership of both handles; the caller must not close them afterwards.
  CngDigest(BCRYPT_ALG_HANDLE algorithm, BCRYPT_HASH_HANDLE hash)
      : algorithm_(algorithm), hash_(hash) {}
  // The hash goes first, since it was created from the provider closed after it.
  ~CngDigest() override {
    if (hash_ != nullptr) BCryptDestroyHash(hash_);
    BCryptCloseAlgorithmProvider(algorithm_, 0);
  }
  void Update(std::string_view bytes) override {
    while (!bytes.empty()) {
      // The call takes a 32-bit length, so longer input goes in pieces of at most 1 GiB: 2.5 GiB
      // takes three calls. The hash carries its state from one piece to the next.
      ULONG piece = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<ULONG>(bytes.size());
      BCryptHashData(hash_, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())), piece, 0);
      bytes.remove_prefix(piece);
    }
  }
  Result<std::string> Finish() override {
    // Asking the hash for its length lets one class serve both algorithms: 20 bytes for SHA-1, 32
    // for SHA-256.
    DWORD length = 0;
    ULONG written = 0;
    if (!Succeeded(BCryptGetProperty(hash_, BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&length),
                                     sizeof length, &written, 0))) {
      return Fail("cannot finish a digest", ErrorKind::kGeneric);
    }
    std::string digest(length, '\0');
    if (!Succeeded(BCryptFinishHash(hash_, reinterpret_cast<PUCHAR>(digest.data()), length, 0))) {
      return Fail("cannot finish a digest", ErrorKind::kGeneric);
    }
    return digest;
  }

 private:
  BCRYPT_ALG_HANDLE algorithm_;
  BCRYPT_HASH_HANDLE hash_;
};

// Opens the provider, then a hash on it. Until the CngDigest exists no destructor covers the
// handles, so a failure in between must close the provider by hand.
Result<std::unique_ptr<Digest>> StartCng(DigestAlgorithm algorithm) {
  const wchar_t* name =
      algorithm == DigestAlgorithm::kSha1 ? BCRYPT_SHA1_ALGORITHM : BCRYPT_SHA256_ALGORITHM;
  auto failure = [&] {
    return Fail(algorithm == DigestAlgorithm::kSha1 ? "cannot set up a SHA-1 digest"
                                                    : "cannot set up a SHA-256 digest",
                ErrorKind::kGeneric);
  };
  BCRYPT_ALG_HANDLE provider = nullptr;
  if (!Succeeded(BCryptOpenAlgorithmProvider(&provider, name, nullptr, 0))) return failure();
  BCRYPT_HASH_HANDLE hash = nullptr;
  // With no buffer given for the hash object, CNG allocates its memory and BCryptDestroyHash frees
  // it. The empty secret makes this a plain digest, not a keyed one.
  if (!Succeeded(BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0))) {
    BCryptCloseAlgorithmProvider(provider, 0);
    return failure();
  }
  return std::unique_ptr<Digest>(new CngDigest(provider, hash));
}

// A failure to start or to finish comes back as empty text, which no real digest is.
std::string OneShot(DigestAlgorithm algorithm, std::string_view bytes) {
  auto digest = StartCng(algorithm);
  if (!digest) return std::string();
  (*digest)->Update(bytes);
  return (*digest)->Finish().value_or(std::string());
}

}  // namespace

Result<std::unique_ptr<Digest>> Digest::Start(DigestAlgorithm algorithm) {
  return StartCng(algorithm);
}

std::string Sha256(std::string_view bytes) { return OneShot(DigestAlgorithm::kSha256, bytes); }

}  // namespace zt::platform
