// A certificate authority made at test time, so that no key or certificate is ever
// committed. Clients trust it through its PEM file (SSL_CERT_FILE for the zt binary).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace zt::testing {

// A key pair with its certificate, owned (the OpenSSL objects are freed on destruction).
class TestCertificate {
 public:
  TestCertificate(X509* certificate, EVP_PKEY* key);
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  X509* certificate() const { return certificate_; }
  EVP_PKEY* key() const { return key_; }
  std::string CertificatePem() const;
  std::string KeyPem() const;

 private:
  X509* certificate_;
  EVP_PKEY* key_;
};

struct CertificateOptions {
  // Subject alternative names: an entry that parses as an IPv4 address becomes an IP
  // name, everything else a DNS name (wildcards such as "*.zt.localhost" allowed).
  std::vector<std::string> names = {"localhost", "*.zt.localhost", "127.0.0.1"};
  // Validity relative to now; a negative end makes an expired certificate.
  long valid_from_seconds = -3600;
  long valid_until_seconds = 7 * 24 * 3600;
};

class TestCa {
 public:
  TestCa();
  TestCa(const TestCa&) = delete;
  TestCa& operator=(const TestCa&) = delete;

  // One authority for the whole test process (generated on first use).
  static TestCa& Shared();

  // The CA certificate as a PEM file in a temporary directory of this object.
  const std::string& ca_file() const { return ca_file_; }
  // A directory holding the CA certificate under its subject hash ("1a2b3c4d.0"), the
  // layout that SSL_CERT_DIR names.
  const std::string& ca_dir() const { return ca_dir_; }
  std::string CaPem() const { return root_->CertificatePem(); }

  // A server certificate signed by this authority.
  std::unique_ptr<TestCertificate> Issue(const CertificateOptions& options = {}) const;
  // A self-signed certificate that no authority vouches for.
  static std::unique_ptr<TestCertificate> SelfSigned(const CertificateOptions& options = {});

 private:
  std::unique_ptr<TestCertificate> root_;
  TempDir dir_;
  std::string ca_file_;
  std::string ca_dir_;
};

}  // namespace zt::testing
