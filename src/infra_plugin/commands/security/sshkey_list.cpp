// "sk security sshkey-list": the account's SSH keys, sorted by a column when asked.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/sshkeysort.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/sort_keys.h"
#include "infra_plugin/commands/security/security_command.h"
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

// The options named in this help text have to be kept in step with kSshkeySortKeys by hand;
// nothing ties the two together.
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

// Pairs each accepted --sortby value with a function that orders the list in place. The id column
// has two spellings, "id" and "ID"; the others have one. A new column needs a row here and a
// mention in the flag's help text.
constexpr kit::SortKey<infra_api::datatypes::Security_Ssh_Key> kSshkeySortKeys[] = {
    {"id", [](Keys& list) { cells::Sort(cells::KeyById(list)); }},
    {"ID", [](Keys& list) { cells::Sort(cells::KeyById(list)); }},
    {"label", [](Keys& list) { cells::Sort(cells::KeyByLabel(list)); }},
    {"fingerprint", [](Keys& list) { cells::Sort(cells::KeyByFingerprint(list)); }},
    {"note", [](Keys& list) { cells::Sort(cells::KeyByNotes(list)); }},
};

}  // namespace

// Fetches the keys, then resolves the sort order, sorts and prints. No table is started until both
// the listing and the column have proved good.
Status SshkeyList::Run(cmdline::Context& context) {
  auto keys = SecurityManager.ListSSHKeys("");
  if (!keys) {
    return Fail(kit::FailureError("Failed to list SSH keys on your account.\n", {}, keys.error()));
  }
  // The key is looked at only once the listing is had: a failed listing is told first.
  std::string sort_by = context.String("sortby");
  // A null result has two meanings, told apart by sort_by: empty means no sorting was asked for,
  // anything else is a column the table lacks. So --sortby label sorts, while --sortby size ends
  // in the usage error below, after the keys were fetched.
  auto sort = kit::FindSortOrder(kSshkeySortKeys, sort_by);
  if (sort == nullptr && !sort_by.empty()) {
    return Fail(kit::UsageError("Incorrect Usage: --sortby {{.Column}} is not supported.",
                                {{"Column", sort_by}}));
  }
  // Without a sort order the keys stay in the order the manager returned them.
  if (sort != nullptr) sort(*keys);
  auto table = UI.Table({i18n::T("ID"), i18n::T("label"), i18n::T("fingerprint"), i18n::T("note")});
  // The fields are formatted through pointer helpers and not dereferenced here. The cells must
  // follow the order of the headers above.
  for (const auto& key : *keys) {
    table->Add({cells::FormatIntPointer(key.Id), cells::FormatStringPointer(key.Label),
                cells::FormatStringPointer(key.Fingerprint),
                cells::FormatStringPointer(key.Notes)});
  }
  // An account with no keys is not a special case: the table is printed without rows.
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::security
