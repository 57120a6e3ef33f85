// The console service's records: a domain's SSL certificate and the application templates.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

// The body of a certificate upload. The private key goes out under "key", which the trace
// masks.
struct CertificateParams {
  std::string PrivateKey;               // "key"
  std::string Domain;                   // "hostname"
  std::string Certificate;              // "certificate"
  std::string Password;                 // "password", left out when empty
  std::string IntermediateCertificate;  // "intermediateCertificate"
  bool ClientVerification = false;      // "requestClientCert"
  std::string TrustStore;               // "trustStore", left out when empty
};

struct CertificateFields {
  std::string Version;
  std::string SerialNumber;
  std::string SignatureAlgorithm;
  std::string SubjectPublicKeyAlgorithm;
  std::string SubjectPublicKeyBitLength;
  std::string NotBefore;
  std::string NotAfter;
  std::map<std::string, std::string> Subject;  // distinguished-name attributes
  std::map<std::string, std::string> Issuer;
};

struct DomainCertificate {
  CertificateFields Cert;                        // "cert"
  std::vector<CertificateFields> Intermediates;  // "intermediate"
};

struct TemplateServiceSummary {
  std::string Name;
  std::string Plan;
  bool SingleInstancePerSpace = false;
};

struct TemplateMetadata {
  std::string TermsUrl;        // "termsUrl"
  std::string BssRuntimeName;  // "bssRuntimeName"
};

// A template in the user's language.
struct Template {
  std::string Id;
  std::string Name;
  std::string Description;
  std::string Version;
  std::int64_t DefaultMemoryInMB = 0;  // "defaultMemory"
  std::vector<std::string> Categories;
  std::vector<TemplateServiceSummary> Services;
  std::string DocURL;
  std::string Type;
  std::vector<std::string> SystemTags;  // "system_tags"
  std::string RuntimeTemplateId;        // "runtime_template_id"
  std::string RuntimeId;                // "runtime_id": filled by callers, not by the console
  TemplateMetadata Metadata;
};

struct AppCreateFromTemplateParams {
  std::string Name;         // "applicationName"
  std::string Description;  // "description"
  std::string Host;         // "host"
  std::string DomainGuid;   // "domain_guid"
  std::string SpaceGuid;    // "space_guid"
};

void DescribeJson(toolkit::JsonFields& fields, CertificateParams& params);
void DescribeJson(toolkit::JsonFields& fields, CertificateFields& cert);
void DescribeJson(toolkit::JsonFields& fields, DomainCertificate& cert);
void DescribeJson(toolkit::JsonFields& fields, TemplateServiceSummary& service);
void DescribeJson(toolkit::JsonFields& fields, TemplateMetadata& metadata);
void DescribeJson(toolkit::JsonFields& fields, Template& model);
void DescribeJson(toolkit::JsonFields& fields, AppCreateFromTemplateParams& params);

}  // namespace zt::api::models
