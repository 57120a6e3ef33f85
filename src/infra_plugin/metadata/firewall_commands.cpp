// The rows of the "firewall" group. They are built like every namespace's, but no entry of
// kNamespaceEntries names them: the group is bound and published nowhere.
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/metadata/command_table.h"
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace firewall_rows {

using enum FlagKind;

constexpr FlagRow kForceOnly[] = {kForceFlag};
// The false that ends the first two rows is what MakeFlag reads as Translated: their help is
// copied as written and i18n::T is not asked. "ha,high-availability" holds the short and the long
// spelling in one string, which MakeFlag passes on unsplit.
constexpr FlagRow kAddFlags[] = {
    {kString, "type", "Firewall type  [required]. Options are: vlan,vs,hardware", false},
    {kBool, "ha,high-availability", "High available firewall option", false},
    kForceFlag,
};

constexpr CommandRow kRows[] = {
    {"add", "Create a new firewall", "${COMMAND_NAME} sk firewall add TARGET [OPTIONS]", kAddFlags},
    {"cancel", "Cancels a firewall", "${COMMAND_NAME} sk firewall cancel IDENTIFIER [OPTIONS]",
     kForceOnly},
    {"detail", "Detail information about a firewall",
     "${COMMAND_NAME} sk firewall detail  IDENTIFIER [OPTIONS]", {}},
    {"edit", "Edit firewall rules", "${COMMAND_NAME} sk firewall edit IDENTIFIER [OPTIONS]", {}},
    {"list", "List all firewalls on your account", "${COMMAND_NAME} sk firewall list [OPTIONS]",
     {}},
};

}  // namespace firewall_rows

std::span<const CommandRow> FirewallCommands() { return firewall_rows::kRows; }

// The category differs by level: the group itself takes kNamespaceWord, while BuildRow puts
// "firewall" on each command below it. Commands are appended in table order, so "add" comes first
// and "list" last.
cmdline::Command FirewallGroupRecord() {
  cmdline::Command record;
  record.name = "firewall";
  record.category = std::string(kNamespaceWord);
  record.description = i18n::T("Gen1 infrastructure Firewalls");
  // Stored without i18n::T, unlike the description above it, so this line reads the same in every
  // language.
  record.usage = "${COMMAND_NAME} sk firewall";
  for (const CommandRow& row : FirewallCommands()) {
    record.subcommands.push_back(BuildRow("firewall", row));
  }
  return record;
}

}  // namespace zt::infra_plugin::metadata
