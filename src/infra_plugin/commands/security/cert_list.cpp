// "sk security cert-list": the account's certificates of a status, sorted when asked.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/sslcertsort.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/sort_keys.h"
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/managers/security_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {
namespace {

// Lists certificates in four columns, filtered by the manager and sorted locally. Run validates
// both options before it asks for the list, so a mistyped value fails without a request. The sort
// order found during that check is kept as a function and applied to the list after it arrives and
// before the rows are added.
class CertList final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kCertListFlags[] = {
    {kString, "status",
     "Show certificates with this status, default is: all, options are: all,valid,expired"},
    {kString, "sortby", "Column to sort by, options are: id,common_name,days_until_expire,note"},
};

}  // namespace

extern constexpr kit::CommandDefinition kCertList = {
    .Name = "cert-list",
    .Description = "List SSL certificates on your account",
    .Usage =
        "${COMMAND_NAME} sk security cert-list [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security cert-list --status valid --sortby days_until_expire\n"
        "   This command lists all valid certificates on current account and sorts them by "
        "validity days.",
    .Flags = kCertListFlags,
    .Run = &kit::Run<CertList>,
};

namespace {

using Certificates = std::vector<infra_api::datatypes::Security_Certificate>;

// Maps a --sortby value to the function that reorders the list in place. The id column has two
// spellings, "id" and the "ID" shown in the table's header. A new sortable column needs a row
// here, and its name in the flag's description.
constexpr kit::SortKey<infra_api::datatypes::Security_Certificate> kCertSortKeys[] = {
    {"id", [](Certificates& list) { cells::Sort(cells::CertById(list)); }},
    {"ID", [](Certificates& list) { cells::Sort(cells::CertById(list)); }},
    {"common_name", [](Certificates& list) { cells::Sort(cells::CertByCommonName(list)); }},
    {"days_until_expire", [](Certificates& list) { cells::Sort(cells::CertByValidityDays(list)); }},
    {"note", [](Certificates& list) { cells::Sort(cells::CertByNotes(list)); }},
};

}  // namespace

Status CertList::Run(cmdline::Context& context) {
  std::string status = context.String("status");
  // An empty status is let through here and passed to the manager unchanged, not rewritten as
  // "all".
  if (!status.empty() && status != "all" && status != "valid" && status != "expired") {
    return Fail(
        kit::UsageError("Incorrect Usage: [--status] must be either all, valid or expired."));
  }
  std::string sort_by = context.String("sortby");
  auto sort = kit::FindSortOrder(kCertSortKeys, sort_by);
  // A null result has two meanings, told apart by the text. With no --sortby the text is empty and
  // the command goes on unsorted; with a value such as "size" there is no matching key, and the
  // name is quoted back in the usage error.
  if (sort == nullptr && !sort_by.empty()) {
    return Fail(kit::UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                                {{"Column", sort_by}}));
  }
  auto certificates = SecurityManager.ListCertificates(status);
  if (!certificates) {
    return Fail(kit::FailureError("Failed to list SSL certificates on your account.\n", {},
                                  certificates.error()));
  }
  // Without a sort order the rows keep the order in which the manager returned them.
  if (sort != nullptr) sort(*certificates);
  auto table = UI.Table(
      {i18n::T("ID"), i18n::T("common_name"), i18n::T("days_until_expire"), i18n::T("note")});
  // The formatters take the optional members as they are, so the loop needs no test for a
  // certificate that lacks a name or a note.
  for (const auto& certificate : *certificates) {
    table->Add({cells::FormatIntPointer(certificate.Id),
                cells::FormatStringPointer(certificate.CommonName),
                cells::FormatIntPointer(certificate.ValidityDays),
                cells::FormatStringPointer(certificate.Notes)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::security
