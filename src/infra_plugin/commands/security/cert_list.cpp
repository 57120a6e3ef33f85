#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/commands/security/security.h"
#include "infra_plugin/managers/security/security_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "infra_plugin/utils/sslcertsort.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {
namespace {

using Certificates = std::vector<infra_api::datatypes::Security_Certificate>;

constexpr SortKey<infra_api::datatypes::Security_Certificate> kCertificateSortKeys[] = {
    {"id", [](Certificates& list) { utils::Sort(utils::CertById(list)); }},
    {"ID", [](Certificates& list) { utils::Sort(utils::CertById(list)); }},
    {"common_name", [](Certificates& list) { utils::Sort(utils::CertByCommonName(list)); }},
    {"days_until_expire", [](Certificates& list) { utils::Sort(utils::CertByValidityDays(list)); }},
    {"note", [](Certificates& list) { utils::Sort(utils::CertByNotes(list)); }},
};

}  // namespace

Status CertListCommand::Run(cmdline::Context& context) {
  std::string status = context.String("status");
  if (!status.empty() && status != "all" && status != "valid" && status != "expired") {
    return Fail(UsageError("Incorrect Usage: [--status] must be either all, valid or expired."));
  }
  std::string sort_by = context.String("sortby");
  auto sort = FindSortOrder(kCertificateSortKeys, sort_by);
  if (sort == nullptr && !sort_by.empty()) {
    return Fail(UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                           {{"Column", sort_by}}));
  }
  auto certificates = SecurityManager.ListCertificates(status);
  if (!certificates) {
    return Fail(FailureError("Failed to list SSL certificates on your account.\n", {},
                             certificates.error()));
  }
  if (sort != nullptr) sort(*certificates);
  auto table = UI.Table({i18n::T("ID"), i18n::T("common_name"), i18n::T("days_until_expire"),
                         i18n::T("note")});
  for (const auto& certificate : *certificates) {
    table->Add({utils::FormatIntPointer(certificate.Id),
                utils::FormatStringPointer(certificate.CommonName),
                utils::FormatIntPointer(certificate.ValidityDays),
                utils::FormatStringPointer(certificate.Notes)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::security
