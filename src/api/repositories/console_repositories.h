// The console service: the SSL certificate of a domain of the targeted organisation, and
// the application templates in the user's language.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/console.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::runtime::i18n {
class Detector;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class CertificateRepository {
 public:
  virtual ~CertificateRepository() = default;
  virtual Status AddDomainCertificate(const api::models::CertificateParams& params) = 0;
  virtual Status DeleteDomainCertificate(std::string_view domain) = 0;
  virtual Result<api::models::DomainCertificate> DomainCertificate(std::string_view domain) = 0;
};

class TemplateRepository {
 public:
  virtual ~TemplateRepository() = default;
  // The new application's GUID; a 404 is ModelNotFoundError "Template".
  virtual Result<std::string> CreateAppFromTemplate(
      std::string_view template_id, const api::models::AppCreateFromTemplateParams& params) = 0;
  // None when no template has that ID.
  virtual Result<std::optional<api::models::Template>> TemplateById(
      std::string_view template_id) = 0;
  virtual Result<std::vector<api::models::Template>> Templates() = 0;
};

// The targeted organisation is read from `config` on every call; both must outlive the
// repository.
std::unique_ptr<CertificateRepository> NewCertificateRepository(
    clients::APIClient& console_client, const sdk::configuration::core_config::Reader& config);
// The locale comes from the configuration, else from `detector` (the operating system's
// when null); all must outlive the repository.
std::unique_ptr<TemplateRepository> NewTemplateRepository(
    const sdk::configuration::core_config::Reader& config, clients::APIClient& console_client,
    const runtime::i18n::Detector* detector = nullptr);

// The localisation rule of the templates: "_" in the locale becomes "-", and the first
// "i18n" key equal to the locale or to its first two characters, case ignored, wins.
// Exposed for tests of the rule.
struct TemplateTexts {
  std::string Name;
  std::string Description;
};
std::optional<TemplateTexts> LocalizedTemplateTexts(
    const std::vector<std::pair<std::string, TemplateTexts>>& i18n, std::string_view locale);

}  // namespace zt::api::repositories
