/*
 * Manages domain certificates and app templates through the console's REST interface. Certificate
 * changes go to the organisation targeted in the configuration, which is read on each call.
 * Templates are decoded into a wire type that carries translations beside the model, and the texts
 * for the user's locale are then put into the model, so callers see only plain templates. Looking
 * up one template goes through the same listing and therefore gives the same localised texts.
 */
#include "api/repositories/console_repositories.h"

#include <utility>

#include "api/repositories/repository_kit.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "toolkit/json_record.h"
#include "toolkit/text.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;

// Folds only A to Z and compares other bytes as they are, so the result does not depend on the
// process locale.
bool EqualFoldASCII(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A template as the console sends it: the model's fields plus the "Extra" translations,
// read in document order.
struct WireTemplate {
  api::models::Template model;
  // A sequence rather than a map, because the order in the document decides which entry wins in
  // LocalizedTemplateTexts.
  std::vector<std::pair<std::string, TemplateTexts>> i18n;
};

void DescribeJson(toolkit::JsonFields& f, WireTemplate& t) {
  // The model's fields sit at the same level as "Extra", so both are read from the same object.
  // When writing, only the model's fields are produced, and the early return keeps reader() from
  // being used outside reading.
  DescribeJson(f, t.model);
  if (!f.reading()) return;
  f.reader()->FieldWith("Extra", [&t](toolkit::JsonReader& extra) {
    extra.FieldWith("i18n", [&t](toolkit::JsonReader& map) {
      map.ForEachMember([&t](const std::string& key, toolkit::JsonReader& entry) {
        // Made anew for each key, so a missing Name or Description stays empty instead of taking
        // the previous entry's text.
        TemplateTexts texts;
        entry.FieldWith("Name", [&texts](toolkit::JsonReader& v) { v.ReadString(&texts.Name); });
        entry.FieldWith("Description",
                        [&texts](toolkit::JsonReader& v) { v.ReadString(&texts.Description); });
        t.i18n.emplace_back(key, std::move(texts));
      });
    });
  });
}

struct AppCreated {
  std::string AppGuid;
};

void DescribeJson(toolkit::JsonFields& f, AppCreated& r) { f.Field("app_guid", &r.AppGuid); }

class certificateRepo final : public CertificateRepository {
 public:
  certificateRepo(APIClient& client, const sdk::configuration::core_config::Reader& config)
      : client_(&client), config_(&config) {}

  Status AddDomainCertificate(const api::models::CertificateParams& params) override {
    auto org = RequiredPathSegment("org GUID", config_->OrganizationFields().GUID);
    if (!org) return Fail(org.error());
    return kit::StatusOf(client_->Put("/rest/certs/" + *org, params));
  }

  Status DeleteDomainCertificate(std::string_view domain) override {
    auto org = RequiredPathSegment("org GUID", config_->OrganizationFields().GUID);
    if (!org) return Fail(org.error());
    // Both segments are checked before the request goes out, so a missing domain cannot shorten
    // the path to that of the organisation.
    auto name = RequiredPathSegment("domain name", domain);
    if (!name) return Fail(name.error());
    return kit::StatusOf(client_->Delete("/rest/certs/" + *org + "/" + *name));
  }

  // Looked up by domain alone, so this works without a targeted organisation.
  Result<api::models::DomainCertificate> DomainCertificate(std::string_view domain) override {
    auto name = RequiredPathSegment("domain name", domain);
    if (!name) return Fail(name.error());
    api::models::DomainCertificate cert;
    auto reply = client_->Get("/rest/certs/info/" + *name, clients::DecodeInto(cert));
    if (reply.error) return Fail(*reply.error);
    return cert;
  }

 private:
  APIClient* client_;
  const sdk::configuration::core_config::Reader* config_;
};

class templateRepo final : public TemplateRepository {
 public:
  templateRepo(const sdk::configuration::core_config::Reader& config, APIClient& client,
               const runtime::i18n::Detector* detector)
      : config_(&config), client_(&client), detector_(detector) {}

  Result<std::string> CreateAppFromTemplate(
      std::string_view template_id,
      const api::models::AppCreateFromTemplateParams& params) override {
    auto id = RequiredPathSegment("template ID", template_id);
    if (!id) return Fail(id.error());
    AppCreated created;
    auto reply =
        client_->Post("/rest/templates/createApp/" + *id, params, clients::DecodeInto(created));
    // Tested before the general error, which would otherwise report an unknown template as a plain
    // request failure.
    if (reply.response.status_code == 404) {
      return Fail(
          runtime::error_kinds::NewModelNotFoundError("Template", std::string(template_id)));
    }
    if (reply.error) return Fail(*reply.error);
    return created.AppGuid;
  }

  // Filters the full listing, so each call downloads all templates. An unknown ID gives an empty
  // optional, not an error, and among equal IDs the first one wins.
  Result<std::optional<api::models::Template>> TemplateById(std::string_view template_id) override {
    auto all = Templates();
    if (!all) return Fail(all.error());
    for (auto& item : *all) {
      if (item.Id == template_id) return std::optional<api::models::Template>(std::move(item));
    }
    return std::optional<api::models::Template>();
  }

  Result<std::vector<api::models::Template>> Templates() override {
    std::vector<WireTemplate> wire;
    auto reply = client_->Get("/rest/templates", clients::DecodeInto(wire));
    if (reply.error) return Fail(*reply.error);
    std::string locale = Locale();
    std::vector<api::models::Template> templates;
    templates.reserve(wire.size());
    for (auto& item : wire) {
      api::models::Template model = std::move(item.model);
      // Name and Description are replaced as a pair. Without a matching translation the model
      // keeps the texts it came with.
      if (auto texts = LocalizedTemplateTexts(item.i18n, locale)) {
        model.Name = std::move(texts->Name);
        model.Description = std::move(texts->Description);
      }
      // Callers get an empty RuntimeId whatever the console sent.
      model.RuntimeId.clear();
      templates.push_back(std::move(model));
    }
    return templates;
  }

 private:
  // A detector passed to the constructor takes the place of the operating system's one, which
  // serves when the pointer is null.
  std::string Locale() const {
    if (detector_ != nullptr) return runtime::i18n::DetermineLocale(config_->Locale(), *detector_);
    return runtime::i18n::DetermineLocale(config_->Locale(), runtime::i18n::OSLocaleDetector());
  }

  const sdk::configuration::core_config::Reader* config_;
  APIClient* client_;
  const runtime::i18n::Detector* detector_;
};

}  // namespace

std::optional<TemplateTexts> LocalizedTemplateTexts(
    const std::vector<std::pair<std::string, TemplateTexts>>& i18n, std::string_view locale) {
  // The locale may be written with "_" while the keys are matched with "-": "pt_BR" becomes
  // "pt-BR", and its first two characters, "pt", serve as the language.
  std::string wanted(locale);
  for (char& c : wanted) {
    if (c == '_') c = '-';
  }
  std::string language = wanted.size() >= 2 ? wanted.substr(0, 2) : std::string();
  // One pass tests both forms on each entry, so document order decides: for "pt_BR" and the keys
  // "pt", then "pt-BR", the "pt" texts are returned.
  for (const auto& [key, texts] : i18n) {
    if (EqualFoldASCII(key, wanted) || EqualFoldASCII(key, language)) return texts;
  }
  return std::nullopt;
}

std::unique_ptr<CertificateRepository> NewCertificateRepository(
    clients::APIClient& console_client, const sdk::configuration::core_config::Reader& config) {
  return std::make_unique<certificateRepo>(console_client, config);
}

// The detector may be null. When given, it is kept as a pointer, like the configuration and the
// client, so all of them must outlive the repository.
std::unique_ptr<TemplateRepository> NewTemplateRepository(
    const sdk::configuration::core_config::Reader& config, clients::APIClient& console_client,
    const runtime::i18n::Detector* detector) {
  return std::make_unique<templateRepo>(config, console_client, detector);
}

}  // namespace zt::api::repositories
