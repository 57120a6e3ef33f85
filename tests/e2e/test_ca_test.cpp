// The test authority's certificates, checked as a TLS client would see them: every one is
// validly signed, and its ECDSA signature holds r and s at the full 32 bytes of P-256, the
// shape that Wine's certificate check needs (it refuses a shorter r or s, which about one
// signature in 128 has).
#include "support/test_ca.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <string>
#include <utility>

namespace zt::testing {
namespace {

// The byte lengths of r and s in the certificate's ECDSA signature (0, 0 if it is none).
std::pair<int, int> SignatureSizes(const X509* certificate) {
  const ASN1_BIT_STRING* signature = nullptr;
  X509_get0_signature(&signature, nullptr, certificate);
  const unsigned char* der = ASN1_STRING_get0_data(signature);
  ECDSA_SIG* parsed = d2i_ECDSA_SIG(nullptr, &der, ASN1_STRING_length(signature));
  if (parsed == nullptr) return {0, 0};
  const BIGNUM* r = nullptr;
  const BIGNUM* s = nullptr;
  ECDSA_SIG_get0(parsed, &r, &s);
  std::pair<int, int> sizes{BN_num_bytes(r), BN_num_bytes(s)};
  ECDSA_SIG_free(parsed);
  return sizes;
}

// The authority's certificate, read back from its PEM as a client reads it.
X509* ReadPem(const std::string& pem) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  return certificate;
}

TEST(TestCa, SignsEveryCertificateWithFullLengthRAndS) {
  X509* authority = ReadPem(TestCa::Shared().CaPem());
  ASSERT_NE(authority, nullptr);
  EVP_PKEY* authority_key = X509_get0_pubkey(authority);
  EXPECT_EQ(X509_verify(authority, authority_key), 1);
  EXPECT_EQ(SignatureSizes(authority), std::make_pair(32, 32));
  // A short r or s comes once in about 128 signatures: a thousand of them would all but
  // surely hold one.
  for (int i = 0; i < 500; ++i) {
    auto issued = TestCa::Shared().Issue();
    ASSERT_EQ(X509_verify(issued->certificate(), authority_key), 1) << "certificate " << i;
    ASSERT_EQ(SignatureSizes(issued->certificate()), std::make_pair(32, 32)) << "certificate " << i;
    auto self_signed = TestCa::SelfSigned();
    ASSERT_EQ(X509_verify(self_signed->certificate(), self_signed->key()), 1)
        << "self-signed certificate " << i;
    ASSERT_EQ(SignatureSizes(self_signed->certificate()), std::make_pair(32, 32))
        << "self-signed certificate " << i;
  }
  X509_free(authority);
}

}  // namespace
}  // namespace zt::testing
