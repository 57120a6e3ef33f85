// "sk security sshkey-list": the account's SSH keys, sorted by a column when asked.
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/sort_keys.h"
#include "infra_plugin/commands/security/security_command.h"
#include "infra_plugin/kit/formatters.h"
#include "infra_plugin/kit/sshkeysort.h"
#include "infra_plugin/managers/security_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::security {
namespace {

class SshkeyList final : public SecurityCommand {
 public:
  using SecurityCommand::SecurityCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kSshkeyListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id,label,fingerprint,note"},
};

}  // namespace

extern constexpr kit::CommandDefinition kSshkeyList = {
    .Name = "sshkey-list",
    .Description = "List SSH keys on your account",
    .Usage =
        "${COMMAND_NAME} sk security sshkey-list [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk security sshkey-list --sortby label\n"
        "   This command lists all SSH keys on current account and sorts them by label.",
    .Flags = kSshkeyListFlags,
    .Run = &kit::Run<SshkeyList>,
};

namespace {

using Keys = std::vector<infra_api::datatypes::Security_Ssh_Key>;

constexpr kit::SortKey<infra_api::datatypes::Security_Ssh_Key> kSshkeySortKeys[] = {
    {"id", [](Keys& list) { infra_plugin::kit::Sort(infra_plugin::kit::KeyById(list)); }},
    {"ID", [](Keys& list) { infra_plugin::kit::Sort(infra_plugin::kit::KeyById(list)); }},
    {"label", [](Keys& list) { infra_plugin::kit::Sort(infra_plugin::kit::KeyByLabel(list)); }},
    {"fingerprint",
     [](Keys& list) { infra_plugin::kit::Sort(infra_plugin::kit::KeyByFingerprint(list)); }},
    {"note", [](Keys& list) { infra_plugin::kit::Sort(infra_plugin::kit::KeyByNotes(list)); }},
};

}  // namespace

Status SshkeyList::Run(cmdline::Context& context) {
  auto keys = SecurityManager.ListSSHKeys("");
  if (!keys) {
    return Fail(kit::FailureError("Failed to list SSH keys on your account.\n", {}, keys.error()));
  }
  // The key is looked at only once the listing is had: a failed listing is told first.
  std::string sort_by = context.String("sortby");
  auto sort = kit::FindSortOrder(kSshkeySortKeys, sort_by);
  if (sort == nullptr && !sort_by.empty()) {
    return Fail(kit::UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                                {{"Column", sort_by}}));
  }
  if (sort != nullptr) sort(*keys);
  auto table = UI.Table(
      {i18n::T("ID"), i18n::T("label"), i18n::T("fingerprint"), i18n::T("note")});
  for (const auto& key : *keys) {
    table->Add({infra_plugin::kit::FormatIntPointer(key.Id),
                infra_plugin::kit::FormatStringPointer(key.Label),
                infra_plugin::kit::FormatStringPointer(key.Fingerprint),
                infra_plugin::kit::FormatStringPointer(key.Notes)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::security
