// The plug-in's command table: the fifteen namespaces and the sixteen top-level records
// ("init", the fourteen namespace records, "help"), their texts translated when the table
// is built. A namespace joins the table, in its place, once it has commands; until then
// neither its record nor its namespace is published.
//
// A namespace's commands are its list of definitions (commands/<word>/command_rows.cpp,
// named by its entry of kNamespaceEntries in command_table.cpp). The shell reads the names of
// every command at each start and translates a command only when it shows or runs it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/app.h"
#include "infra_plugin/metadata/rows.h"
#include "sdk/plugin/plugin.h"

namespace zt::infra_plugin::metadata {

inline constexpr std::string_view kNamespaceWord = "sk";
// Stands for the CLI name in usage and flag texts.
inline constexpr std::string_view kCommandNamePlaceholder = "${COMMAND_NAME}";

// A namespace's list of definitions in table order (commands/<word>/command_rows.cpp).
using CommandList = std::span<const commands::kit::CommandDefinition* const> (*)();

struct NamespaceEntry {
  std::string_view word;            // "block"
  std::string_view description_id;  // the English description, also the record's
  CommandList commands = nullptr;   // null until the namespace has commands
};

// The fourteen namespaces below "sk", in the order of the top-level records.
std::span<const NamespaceEntry> NamespaceEntries();

// The published namespaces in their declared order: "sk" first, then each one with
// commands ("sk vs" before "sk vlan").
std::vector<sdk::plugin::Namespace> Namespaces();

// The top-level records, translated now, "${COMMAND_NAME}" kept.
std::vector<cmdline::Command> BuildCommandTable();
// The records a run of `words` (those after "sk") can reach: only the namespace that the
// first word names (after "help" or "h", the second) has its commands made, the others keep
// their name and texts for a listing; no word needs every namespace's commands.
std::vector<cmdline::Command> BuildCommandTableFor(const std::vector<std::string>& words);
// The whole table, built once per process and language; not for concurrent first calls.
const std::vector<cmdline::Command>& CommandTable();

// The "firewall" group with its five commands (commands/firewall/command_rows.cpp): in
// no entry of kNamespaceEntries, so neither published nor reached by a command line.
cmdline::Command FirewallGroupRecord();

// The record of "init" and of "help".
cmdline::Command InitCommandRecord();
cmdline::Command HelpCommandRecord();

// The definition of the command `name` of the namespace `word` ("sk" for "init" and "help"),
// or null when there is none.
const commands::kit::CommandDefinition* FindDefinition(std::string_view word,
                                                       std::string_view name);

// The text with every "${COMMAND_NAME}" replaced by the CLI name.
std::string ReplaceCommandName(std::string_view text, std::string_view cli_name);

// The SDK's records for the metadata: one per runnable command, a namespace record giving
// its sub-commands with Namespace "sk <Category>".
std::vector<sdk::plugin::Command> GetPluginCommands(const std::vector<cmdline::Command>& table,
                                                    std::string_view cli_name);
// The same list with each command's namespace and name only, made without a translation.
std::vector<sdk::plugin::Command> GetPluginCommandNames();
// The command at `index` of that list in full, as GetPluginCommands gives it over the table;
// only its own row is translated. Out of range is a wrong use.
sdk::plugin::Command GetPluginCommand(std::size_t index, std::string_view cli_name);
// The entries of that list whose namespace is `path` ("sk" or "sk <word>"), by place and name.
std::vector<sdk::plugin::CommandNames> GetPluginCommandNamesIn(std::string_view path);
// The description of the command at `index`, as GetPluginCommand gives it; only it is
// translated. Out of range is a wrong use.
std::string GetPluginCommandDescription(std::size_t index);
std::vector<sdk::plugin::Flag> convertToPluginFlags(const std::vector<cmdline::Flag>& flags,
                                                    std::string_view cli_name);

}  // namespace zt::infra_plugin::metadata
