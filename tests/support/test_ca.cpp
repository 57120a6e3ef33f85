/*
 * Builds X.509 certificates in memory with OpenSSL: a root that signs server certificates, and
 * self-signed ones outside its trust. Both kinds pass through NewKey and NewCertificate, then into
 * a TestCertificate that owns the key and certificate. The TestCa constructor also writes the root
 * to disk twice, as a single PEM file and in a hashed directory, so that clients can be pointed at
 * either. Those paths last as long as the TestCa object, whose temporary directory holds them.
 */
#include "support/test_ca.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace zt::testing {
namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test CA: ") + what + " failed");
}

EVP_PKEY* NewKey() {
  // P-256 keys are made in a millisecond, unlike RSA ones.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Check(key != nullptr, "key generation");
  return key;
}

// Value is OpenSSL's configuration syntax, not raw content: "hash" and "keyid:always" are computed
// from the two certificates in the context. The subject's public key must therefore be set before
// this is called.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  Check(extension != nullptr, "certificate extension");
  // X509_add_ext stores a copy, so the local extension still has to be freed.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

std::string AltNames(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) {
    if (!text.empty()) text += ",";
    in_addr address{};
    text += (inet_pton(AF_INET, name.c_str(), &address) == 1 ? "IP:" : "DNS:") + name;
  }
  return text;
}

// Whether the certificate's ECDSA signature holds r and s at the full size of the signing
// key's curve.
bool HasFullLengthSignature(const X509* certificate, const EVP_PKEY* signing_key) {
  const ASN1_BIT_STRING* signature = nullptr;
  X509_get0_signature(&signature, nullptr, certificate);
  const unsigned char* der = ASN1_STRING_get0_data(signature);
  ECDSA_SIG* parsed = d2i_ECDSA_SIG(nullptr, &der, ASN1_STRING_length(signature));
  if (parsed == nullptr) return false;
  const BIGNUM* r = nullptr;
  const BIGNUM* s = nullptr;
  ECDSA_SIG_get0(parsed, &r, &s);
  // Bits are rounded up to bytes: P-256 gives (256 + 7) / 8 = 32. BN_num_bytes leaves out leading
  // zero bytes, so an r below 2^248 counts 31 or fewer and is refused.
  int size = (EVP_PKEY_get_bits(signing_key) + 7) / 8;
  bool full = BN_num_bytes(r) == size && BN_num_bytes(s) == size;
  ECDSA_SIG_free(parsed);
  return full;
}

// issuer/issuer_key null: self-signed.
X509* NewCertificate(EVP_PKEY* key, const std::string& common_name, X509* issuer,
                     EVP_PKEY* issuer_key, bool is_ca, const CertificateOptions& options) {
  X509* certificate = X509_new();
  Check(certificate != nullptr, "certificate allocation");
  // Versions are numbered from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(certificate, 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // With the top bit clear, the DER integer fits in 16 bytes; a first byte of 0xff, for example,
  // becomes 0x7f. Otherwise the encoding would need a leading zero byte to stay positive.
  serial[0] &= 0x7f;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
  BN_free(number);
  // Both offsets are seconds from now, so by default a certificate is valid from an hour ago until
  // 604800 seconds (seven days) ahead.
  X509_gmtime_adj(X509_getm_notBefore(certificate), options.valid_from_seconds);
  X509_gmtime_adj(X509_getm_notAfter(certificate), options.valid_until_seconds);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("zt tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1,
                             0);
  // A self-signed certificate is its own signer. Its subject must be complete by now, since the
  // next line copies it as the issuer.
  X509* signer = issuer != nullptr ? issuer : certificate;
  X509_set_issuer_name(certificate, X509_get_subject_name(signer));
  // The order matters when self-signed: the authority identifier is taken from the signer's
  // subject key identifier, which must already be on the certificate.
  AddExtension(certificate, signer, NID_subject_key_identifier, "hash");
  AddExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
  if (is_ca) {
    AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate, signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
    if (!options.names.empty()) {
      AddExtension(certificate, signer, NID_subject_alt_name, AltNames(options.names));
    }
  }
  EVP_PKEY* signing_key = issuer_key != nullptr ? issuer_key : key;
  // Wine's certificate check refuses a valid ECDSA signature whose r or s is shorter than
  // the curve's size (one signature in about 128), so a certificate is signed until
  // neither is. ECDSA signs with a fresh random nonce each time.
  do {
    // The signature covers all the fields set above, so any new field or extension has to be added
    // before this loop.
    Check(X509_sign(certificate, signing_key, EVP_sha256()) > 0, "signing");
  } while (!HasFullLengthSignature(certificate, signing_key));
  return certificate;
}

// The text belongs to the memory BIO, so it is copied into the string before the BIO is freed.
template <typename Writer>
std::string ToPem(Writer write) {
  BIO* bio = BIO_new(BIO_s_mem());
  write(bio);
  char* data = nullptr;
  long length = BIO_get_mem_data(bio, &data);
  std::string pem(data, static_cast<size_t>(length));
  BIO_free(bio);
  return pem;
}

}  // namespace

// Takes ownership of both pointers; the caller must not free them afterwards.
TestCertificate::TestCertificate(X509* certificate, EVP_PKEY* key)
    : certificate_(certificate), key_(key) {}

TestCertificate::~TestCertificate() {
  X509_free(certificate_);
  EVP_PKEY_free(key_);
}

std::string TestCertificate::CertificatePem() const {
  return ToPem([this](BIO* bio) { PEM_write_bio_X509(bio, certificate_); });
}

std::string TestCertificate::KeyPem() const {
  return ToPem([this](BIO* bio) {
    // The null cipher leaves the private key unencrypted, so it loads without a passphrase.
    PEM_write_bio_PrivateKey(bio, key_, nullptr, nullptr, 0, nullptr, nullptr);
  });
}

TestCa::TestCa() {
  EVP_PKEY* key = NewKey();
  CertificateOptions options;
  // Thirty days, so the root outlives server certificates issued with the default seven.
  options.valid_until_seconds = 30L * 24 * 3600;
  root_ = std::make_unique<TestCertificate>(
      NewCertificate(key, "zt test authority", nullptr, nullptr, true, options), key);
  ca_file_ = dir_.Write("ca.pem", root_->CertificatePem());
  char hashed[32];
  // OpenSSL looks up an authority by its subject hash as eight hex digits, with ".0" for the first
  // certificate of that hash. The name takes 16 characters and a terminator, well within the
  // buffer.
  std::snprintf(
      hashed, sizeof hashed, "certs/%08lx.0",
      X509_NAME_hash_ex(X509_get_subject_name(root_->certificate()), nullptr, nullptr, nullptr));
  ca_dir_ = dir_.Write(hashed, root_->CertificatePem());
  // Write returned the file's path; cutting it at the last slash leaves the "certs" directory.
  ca_dir_ = ca_dir_.substr(0, ca_dir_.rfind('/'));
}

TestCa& TestCa::Shared() {
  static TestCa shared;
  return shared;
}

// Each call makes a new key. The first alternative name also serves as the common name, with a
// fixed text when there are none.
std::unique_ptr<TestCertificate> TestCa::Issue(const CertificateOptions& options) const {
  EVP_PKEY* key = NewKey();
  std::string common_name = options.names.empty() ? "zt test server" : options.names.front();
  X509* certificate =
      NewCertificate(key, common_name, root_->certificate(), root_->key(), false, options);
  return std::make_unique<TestCertificate>(certificate, key);
}

// Passing no issuer makes the new key sign its own certificate, which is otherwise built like an
// issued one.
std::unique_ptr<TestCertificate> TestCa::SelfSigned(const CertificateOptions& options) {
  EVP_PKEY* key = NewKey();
  std::string common_name = options.names.empty() ? "zt self-signed" : options.names.front();
  X509* certificate = NewCertificate(key, common_name, nullptr, nullptr, false, options);
  return std::make_unique<TestCertificate>(certificate, key);
}

}  // namespace zt::testing
