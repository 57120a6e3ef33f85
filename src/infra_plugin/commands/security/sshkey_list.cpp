#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/commands/security/security.h"
#include "infra_plugin/managers/security/security_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "infra_plugin/utils/sshkeysort.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {
namespace {

using Keys = std::vector<infra_api::datatypes::Security_Ssh_Key>;

constexpr SortKey<infra_api::datatypes::Security_Ssh_Key> kSshKeySortKeys[] = {
    {"id", [](Keys& list) { utils::Sort(utils::KeyById(list)); }},
    {"ID", [](Keys& list) { utils::Sort(utils::KeyById(list)); }},
    {"label", [](Keys& list) { utils::Sort(utils::KeyByLabel(list)); }},
    {"fingerprint", [](Keys& list) { utils::Sort(utils::KeyByFingerprint(list)); }},
    {"note", [](Keys& list) { utils::Sort(utils::KeyByNotes(list)); }},
};

}  // namespace

Status KeyListCommand::Run(cmdline::Context& context) {
  auto keys = SecurityManager.ListSSHKeys("");
  if (!keys) {
    return Fail(FailureError("Failed to list SSH keys on your account.\n", {}, keys.error()));
  }
  // The key is looked at only once the listing is had: a failed listing is told first.
  std::string sort_by = context.String("sortby");
  auto sort = FindSortOrder(kSshKeySortKeys, sort_by);
  if (sort == nullptr && !sort_by.empty()) {
    return Fail(UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                           {{"Column", sort_by}}));
  }
  if (sort != nullptr) sort(*keys);
  auto table = UI.Table(
      {i18n::T("ID"), i18n::T("label"), i18n::T("fingerprint"), i18n::T("note")});
  for (const auto& key : *keys) {
    table->Add({utils::FormatIntPointer(key.Id), utils::FormatStringPointer(key.Label),
                utils::FormatStringPointer(key.Fingerprint), utils::FormatStringPointer(key.Notes)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::security
