/*
 * Turns the definition lists of the namespaces into nested command records, a flat plug-in command
 * list and lookups by position. The flat list has one numbering: "init" is 0, then come the
 * commands of kNamespaceEntries in array order, then "help". GetPluginCommandNamesIn hands out
 * those positions, while GetPluginCommand and GetPluginCommandDescription turn a position back
 * into a command. All of them walk the same array in the same way, so a change to the order or to
 * the walk in one must be matched in the others.
 */
#include "infra_plugin/metadata/command_table.h"

#include <stdexcept>

#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/cdn/cdn_commands.h"
#include "infra_plugin/commands/dns/dns_commands.h"
#include "infra_plugin/commands/file/file_commands.h"
#include "infra_plugin/commands/firewall/firewall_commands.h"
#include "infra_plugin/commands/globalip/globalip_commands.h"
#include "infra_plugin/commands/hardware/hardware_commands.h"
#include "infra_plugin/commands/image/image_commands.h"
#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/security/security_commands.h"
#include "infra_plugin/commands/securitygroup/securitygroup_commands.h"
#include "infra_plugin/commands/sk/sk_commands.h"
#include "infra_plugin/commands/subnet/subnet_commands.h"
#include "infra_plugin/commands/vlan/vlan_commands.h"
#include "infra_plugin/commands/vs/vs_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::metadata {

namespace {

using commands::kit::CommandDefinition;
using i18n::T;

// Top-level order; the namespace list puts "vs" before "vlan" (kNamespaceOrder).
constexpr NamespaceEntry kNamespaceEntries[] = {
    {"block", "Gen1 infrastructure Block Storage", commands::block::Commands},
    {"cdn", "Gen1 infrastructure Content Delivery Network", commands::cdn::Commands},
    {"file", "Gen1 infrastructure File Storage", commands::file::Commands},
    {"dns", "Gen1 infrastructure Domain Name System", commands::dns::Commands},
    {"globalip", "Gen1 infrastructure Global IP addresses", commands::globalip::Commands},
    {"hardware", "Gen1 infrastructure hardware servers", commands::hardware::Commands},
    {"image", "Gen1 infrastructure Compute images", commands::image::Commands},
    {"ipsec", "Gen1 infrastructure IPSEC VPN", commands::ipsec::Commands},
    {"loadbal", "Gen1 infrastructure Load balancers", commands::loadbal::Commands},
    {"security", "Gen1 infrastructure SSH Keys and SSL Certificates", commands::security::Commands},
    {"securitygroup", "Gen1 infrastructure network security groups",
     commands::securitygroup::Commands},
    {"subnet", "Gen1 infrastructure Network subnets", commands::subnet::Commands},
    {"vlan", "Gen1 infrastructure Network VLANs", commands::vlan::Commands},
    {"vs", "Gen1 infrastructure Virtual Servers", commands::vs::Commands},
};

// Governs only the list made by Namespaces(); command positions follow kNamespaceEntries instead.
// A new namespace needs its word in both arrays: with an entry alone its commands would be in the
// table, but its namespace would not be listed.
constexpr std::string_view kNamespaceOrder[] = {
    "block", "cdn",     "file",     "dns",           "globalip", "hardware", "image",
    "ipsec", "loadbal", "security", "securitygroup", "subnet",   "vs",       "vlan"};

// A namespace's commands in table order. A namespace is published once it has commands.
class CommandsOf {
 public:
  // A null function pointer leaves the span empty, so callers can treat a namespace without
  // commands like one whose list has no elements.
  explicit CommandsOf(const NamespaceEntry& entry) {
    if (entry.commands != nullptr) list_ = entry.commands();
  }
  std::size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  // There is no bounds check, so `at` must be below size(). The reference is to the definition
  // itself, not to anything this object owns, and so may outlive the object.
  const CommandDefinition& operator[](std::size_t at) const { return *list_[at]; }

 private:
  std::span<const CommandDefinition* const> list_;
};

std::string NamespacePath(std::string_view word) {
  return std::string(kNamespaceWord) + " " + std::string(word);
}

// Returns a pointer into the static array, or null for a word with no entry. "sk" and "firewall"
// have none, so both give null.
const NamespaceEntry* FindEntry(std::string_view word) {
  for (const auto& entry : kNamespaceEntries) {
    if (entry.word == word) return &entry;
  }
  return nullptr;
}

// With `with_commands` false the record keeps its name and texts but has no subcommands.
// GetPluginCommands reads a record without subcommands as a runnable command, so records made this
// way must not be passed to it.
cmdline::Command NamespaceRecord(const NamespaceEntry& entry, bool with_commands = true) {
  cmdline::Command record;
  record.name = std::string(entry.word);
  record.category = std::string(kNamespaceWord);
  record.description = T(entry.description_id);
  record.usage = std::string(kCommandNamePlaceholder) + " sk " + std::string(entry.word);
  if (with_commands) {
    CommandsOf commands(entry);
    record.subcommands.reserve(commands.size());
    for (std::size_t at = 0; at < commands.size(); ++at) {
      record.subcommands.push_back(BuildRow(entry.word, commands[at]));
    }
  }
  return record;
}

// This is where the CLI name enters: the records still carry the placeholder, and both the usage
// and the flag texts have it replaced here. The description is copied as it stands.
sdk::plugin::Command PluginCommand(const cmdline::Command& record, std::string namespace_name,
                                   std::string_view cli_name) {
  sdk::plugin::Command command;
  command.Namespace = std::move(namespace_name);
  command.Name = record.name;
  command.Description = record.description;
  command.Usage = ReplaceCommandName(record.usage, cli_name);
  command.Flags = convertToPluginFlags(record.flags, cli_name);
  return command;
}

}  // namespace

std::span<const NamespaceEntry> NamespaceEntries() { return kNamespaceEntries; }

std::vector<sdk::plugin::Namespace> Namespaces() {
  std::vector<sdk::plugin::Namespace> namespaces;
  namespaces.push_back(
      {std::string(kNamespaceWord), T("Gen1 infrastructure Infrastructure services")});
  for (std::string_view word : kNamespaceOrder) {
    const NamespaceEntry* entry = FindEntry(word);
    // A word without an entry is skipped in the same way as a namespace without commands, so a
    // misspelt word in kNamespaceOrder drops out silently.
    if (entry == nullptr || CommandsOf(*entry).empty()) continue;
    namespaces.push_back({NamespacePath(word), T(entry->description_id)});
  }
  return namespaces;
}

cmdline::Command FirewallGroupRecord() {
  cmdline::Command record;
  record.name = "firewall";
  record.category = std::string(kNamespaceWord);
  record.description = T("Gen1 infrastructure Firewalls");
  record.usage = "${COMMAND_NAME} sk firewall";
  for (const CommandDefinition* definition : commands::firewall::Commands()) {
    record.subcommands.push_back(BuildRow("firewall", *definition));
  }
  return record;
}

cmdline::Command InitCommandRecord() { return BuildRow(kNamespaceWord, commands::sk::kInit); }

cmdline::Command HelpCommandRecord() { return BuildRow(kNamespaceWord, commands::sk::kHelp); }

// The words "sk" and, say, "vs" take separate paths because "init" and "help" belong to no entry.
// Names are compared exactly, including case.
const CommandDefinition* FindDefinition(std::string_view word, std::string_view name) {
  if (word == kNamespaceWord) {
    if (name == commands::sk::kInit.Name) return &commands::sk::kInit;
    if (name == commands::sk::kHelp.Name) return &commands::sk::kHelp;
    return nullptr;
  }
  const NamespaceEntry* entry = FindEntry(word);
  if (entry == nullptr) return nullptr;
  CommandsOf commands(*entry);
  for (std::size_t at = 0; at < commands.size(); ++at) {
    // Taking the address is sound although `commands` is a local: operator[] yields the definition
    // behind the stored pointer, not an element of the local object.
    if (commands[at].Name == name) return &commands[at];
  }
  return nullptr;
}

std::vector<cmdline::Command> BuildCommandTable() { return BuildCommandTableFor({}); }

std::vector<cmdline::Command> BuildCommandTableFor(const std::vector<std::string>& words) {
  // Help shows the commands of the namespace after it only; its listing needs none.
  const bool help = !words.empty() && (words[0] == "help" || words[0] == "h");
  // Index of the word that names the namespace. For {"vs", "list"} it is 0 and for {"help", "vs"}
  // it is 1, so both select "vs".
  const std::size_t named = help ? 1 : 0;
  std::vector<cmdline::Command> table;
  table.push_back(InitCommandRecord());
  for (const auto& entry : kNamespaceEntries) {
    if (CommandsOf(entry).empty()) continue;
    // The size test guards the access: for {"help"} alone, `named` is 1 and the size is 1, so no
    // namespace gets its commands. An empty `words` gives every namespace its commands.
    bool made = words.empty() || (words.size() > named && words[named] == entry.word);
    table.push_back(NamespaceRecord(entry, made));
  }
  table.push_back(HelpCommandRecord());
  return table;
}

// A call after a language change assigns a new table to the same static vector. References to its
// records or their subcommands must therefore not be kept across such a change.
const std::vector<cmdline::Command>& CommandTable() {
  // Built again only when start-up has set another language since (the plug-in is
  // registered before start-up reads the configuration).
  static std::string locale;
  static std::vector<cmdline::Command> table;
  static bool built = false;
  std::string current(i18n::Translate().locale());
  // `built` is needed beside the locale comparison: on a first call whose locale equalled the
  // initial value of `locale`, the empty table would otherwise be returned.
  if (!built || current != locale) {
    table = BuildCommandTable();
    locale = std::move(current);
    built = true;
  }
  return table;
}

std::string ReplaceCommandName(std::string_view text, std::string_view cli_name) {
  return toolkit::ReplaceAll(text, kCommandNamePlaceholder, cli_name);
}

std::vector<sdk::plugin::Flag> convertToPluginFlags(const std::vector<cmdline::Flag>& flags,
                                                    std::string_view cli_name) {
  std::vector<sdk::plugin::Flag> converted;
  converted.reserve(flags.size());
  for (const auto& flag : flags) {
    converted.push_back({flag.name, ReplaceCommandName(flag.usage, cli_name), flag.TakesValue()});
  }
  return converted;
}

// Flattens the records depth-first, which yields the numbering used by the index lookups when the
// table comes from BuildCommandTable. A record without subcommands is itself the command and goes
// under "sk"; otherwise only its subcommands are emitted, not the group record.
std::vector<sdk::plugin::Command> GetPluginCommands(const std::vector<cmdline::Command>& table,
                                                    std::string_view cli_name) {
  std::vector<sdk::plugin::Command> commands;
  for (const auto& record : table) {
    if (record.subcommands.empty()) {
      commands.push_back(PluginCommand(record, std::string(kNamespaceWord), cli_name));
      continue;
    }
    for (const auto& sub : record.subcommands) {
      // The namespace comes from the category stored in the subcommand, not from the parent
      // record's name.
      commands.push_back(PluginCommand(sub, "sk " + sub.category, cli_name));
    }
  }
  return commands;
}

std::vector<sdk::plugin::Command> GetPluginCommandNames() {
  std::size_t count = 2;  // "init" and "help"
  for (const auto& entry : kNamespaceEntries) count += CommandsOf(entry).size();
  std::vector<sdk::plugin::Command> commands;
  commands.reserve(count);
  // The reference from emplace_back is used only before the next append, so a reallocation of the
  // vector could not invalidate it while in use.
  auto add = [&commands](std::string path, std::string_view name) {
    sdk::plugin::Command& command = commands.emplace_back();
    command.Namespace = std::move(path);
    command.Name = std::string(name);
  };
  add(std::string(kNamespaceWord), "init");
  for (const auto& entry : kNamespaceEntries) {
    CommandsOf rows(entry);
    if (rows.empty()) continue;
    std::string path = NamespacePath(entry.word);
    for (std::size_t at = 0; at < rows.size(); ++at) add(path, rows[at].Name);
  }
  add(std::string(kNamespaceWord), "help");
  return commands;
}

// Positions count through the whole flat list, not within the namespace. If "block" had 10
// commands, "sk block" would give 1 to 10 and "sk cdn" would start at 11. An unknown path gives an
// empty list, not an error.
std::vector<sdk::plugin::CommandNames> GetPluginCommandNamesIn(std::string_view path) {
  std::vector<sdk::plugin::CommandNames> names;
  std::size_t index = 1;  // after "init"
  if (path == kNamespaceWord) {
    // Summing every namespace's size moves `index` from 1 to the place just after the last
    // namespace command, which is that of "help".
    for (const auto& entry : kNamespaceEntries) index += CommandsOf(entry).size();
    names.push_back({0, "init", ""});
    names.push_back({index, "help", ""});
    return names;
  }
  // Requires the prefix, at least one more character, and a space right after the prefix. "skvs"
  // fails on the space; the size test comes first so that the index is within the path.
  if (!path.starts_with(kNamespaceWord) || path.size() <= kNamespaceWord.size() ||
      path[kNamespaceWord.size()] != ' ') {
    return names;
  }
  const std::string_view word = path.substr(kNamespaceWord.size() + 1);
  for (const auto& entry : kNamespaceEntries) {
    CommandsOf rows(entry);
    if (entry.word == word) {
      names.reserve(rows.size());
      for (std::size_t at = 0; at < rows.size(); ++at) {
        names.push_back({index++, std::string(rows[at].Name), ""});
      }
      return names;
    }
    // Namespaces before the requested one still have to be counted, or the positions would not
    // match those GetPluginCommand expects.
    index += rows.size();
  }
  return names;
}

// Subtracts each namespace's size until the remainder falls inside one. With sizes 10 and 8, index
// 12 gives `at` 11, then 1, the second command of the second namespace.
std::string GetPluginCommandDescription(std::size_t index) {
  if (index == 0) return T(commands::sk::kInit.Description);
  std::size_t at = index - 1;
  for (const auto& entry : kNamespaceEntries) {
    CommandsOf rows(entry);
    if (at < rows.size()) return T(rows[at].Description);
    // Reached only when `at` is at least rows.size(), so the unsigned subtraction cannot wrap. An
    // empty namespace subtracts 0.
    at -= rows.size();
  }
  if (at == 0) return T(commands::sk::kHelp.Description);
  throw std::out_of_range("no command " + std::to_string(index) + " in the sk table");
}

// Uses the same walk as GetPluginCommandDescription but builds one complete record, with usage and
// flags, and fills in the CLI name.
sdk::plugin::Command GetPluginCommand(std::size_t index, std::string_view cli_name) {
  const std::string top(kNamespaceWord);
  if (index == 0) return PluginCommand(InitCommandRecord(), top, cli_name);
  std::size_t at = index - 1;
  for (const auto& entry : kNamespaceEntries) {
    CommandsOf rows(entry);
    if (at < rows.size()) {
      return PluginCommand(BuildRow(entry.word, rows[at]), NamespacePath(entry.word), cli_name);
    }
    at -= rows.size();
  }
  // A remainder of 0 after the last namespace is the slot of "help"; anything larger lies past the
  // end and throws.
  if (at == 0) return PluginCommand(HelpCommandRecord(), top, cli_name);
  throw std::out_of_range("no command " + std::to_string(index) + " in the sk table");
}

}  // namespace zt::infra_plugin::metadata
