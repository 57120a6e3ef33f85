/*
 * Moves firewall rules between records and an editable text file. On the way out each rule becomes
 * a block of "key: value" lines, the blocks are framed by separators, and the text goes into a
 * fresh temporary file that is opened in an editor. On the way back the text is split at the same
 * separators and each block is read into a new rule. Templates do the work for both rule records,
 * and the public functions fix the type. The keys written and the keys parsed must stay in step,
 * or an edited field would be lost.
 */
#include "infra_plugin/commands/firewall/rule_file.h"

#include <random>

#include "infra_plugin/i18n/i18n.h"
#include "platform/file_tree.h"
#include "platform/new_file.h"
#include "platform/process.h"
#include "toolkit/format.h"
#include "toolkit/number.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::firewall {
namespace {

using i18n::T;

// Owner read and write, with nothing for group or others, since the file lies in the shared
// temporary directory.
constexpr unsigned kPrivateFileMode = 0600;
// Bounds the retries, so a directory where no file can be created ends in an error and not in an
// endless loop.
constexpr int kNameAttempts = 8;

// Fields without a value are written with a default, so the user sees all nine keys. A default
// left in place comes back as a real value: a rule with no protocol returns as "tcp".
template <class Rule>
std::string FormattedRule(const Rule& rule) {
  return toolkit::Sprintf(
      "action: %s\nprotocol: %s\nsource_ip_address: %s\nsource_ip_subnet_mask: %s\n"
      "destination_ip_address: %s\ndestination_ip_subnet_mask: %s\n"
      "destination_port_range_start: %d\ndestination_port_range_end: %d\nversion: %d\n",
      rule.Action.value_or("permit"), rule.Protocol.value_or("tcp"),
      rule.SourceIpAddress.value_or("any"), rule.SourceIpSubnetMask.value_or("255.255.255.255"),
      rule.DestinationIpAddress.value_or("any"),
      rule.DestinationIpSubnetMask.value_or("255.255.255.255"),
      rule.DestinationPortRangeStart.value_or(1), rule.DestinationPortRangeEnd.value_or(1),
      rule.Version.value_or(4));
}

// Puts a separator before each block and one after the last, so two blocks are framed by three
// separators.
std::string RulesFileText(const std::vector<std::string>& blocks) {
  std::string text;
  for (const std::string& block : blocks) {
    text += kRuleSeparator;
    text += block;
  }
  return text + std::string(kRuleSeparator);
}

// Sixteen hex digits, padded with zeros, hold the full 64-bit range: 255 gives 00000000000000ff.
std::string RandomSuffix() {
  std::random_device device;
  std::uniform_int_distribution<unsigned long long> digits;
  return toolkit::Sprintf("%016x", digits(device));
}

// A fresh file of our own: the name is new each time, and creating it fails rather than
// open anything that is already there.
Result<std::string> WriteFreshRulesFile(const std::string& text) {
  // Keeps the error of the latest attempt, which is what the caller gets once all eight have
  // failed.
  Error last("");
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string path =
        platform::SystemTempDirectory() + "/zt-firewall-rules-" + RandomSuffix() + ".txt";
    auto file = platform::NewFile::Create(path, kPrivateFileMode);
    if (!file) {
      last = file.error();
      continue;
    }
    // As the command has always done, a failed write shows up as what the editor finds.
    (void)(*file)->Write(text);
    (void)(*file)->Close();
    return path;
  }
  return Fail(last);
}

// Without rules the file gets one block of defaults, which shows the user the keys to fill in.
// Left as it is, that block parses as a rule like any other.
template <class Rule>
Result<std::string> OpenEditorFor(const std::vector<Rule>& rules) {
  std::vector<std::string> blocks;
  for (const Rule& rule : rules) blocks.push_back(FormattedRule(rule));
  if (blocks.empty()) blocks.push_back(FormattedRule(Rule()));
  auto path = WriteFreshRulesFile(RulesFileText(blocks));
  if (!path) return path;
  (void)openEditor(*path);
  return path;
}

// Strips spaces only; tabs and line breaks stay. For "  tcp " the start is 2 and the end 4, so
// three characters are kept.
std::string TrimBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return "";
  std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(start, end - start + 1));
}

// The message id tells which field was bad, and the number parser's reason is appended to it.
Result<std::int64_t> Number(const std::string& value, std::string_view message_id) {
  auto number = toolkit::ParseInt64(value);
  if (!number) return Fail(Error(T(message_id) + number.error().message()));
  return number;
}

// Fails on the first bad line and returns no partial list. Keys that are missing leave their field
// unset, a repeated key keeps its last value, and a key not named below has no effect.
template <class Rule>
Result<std::vector<Rule>> ParseRules(std::string_view text) {
  std::vector<Rule> rules;
  std::int64_t order = 0;
  for (const std::string& piece : toolkit::Split(text, kRuleSeparator)) {
    // The written text begins and ends with a separator, so empty pieces at either end are
    // expected and must not become rules.
    if (TrimBlanks(piece).empty()) continue;
    Rule rule;
    // The order comes from the position in the file, which has no key for it: the first block gets
    // 1, the next 2, so moving a block changes its rank.
    rule.OrderValue = ++order;
    for (const std::string& line : toolkit::Split(piece, "\n")) {
      if (TrimBlanks(line).empty()) continue;
      // Only the first colon divides the line, so a value may contain more of them:
      // "source_ip_address: 2001:db8::1" keeps the whole address.
      std::size_t colon = line.find(':');
      if (colon == std::string::npos) {
        return Fail(Error(T("The rules file line \"{{.Line}}\" has no colon.", {{"Line", line}})));
      }
      std::string key = TrimBlanks(std::string_view(line).substr(0, colon));
      std::string value = TrimBlanks(std::string_view(line).substr(colon + 1));
      if (key == "action") rule.Action = value;
      if (key == "protocol") rule.Protocol = value;
      if (key == "source_ip_address") rule.SourceIpAddress = value;
      if (key == "source_ip_subnet_mask") rule.SourceIpSubnetMask = value;
      if (key == "destination_ip_address") rule.DestinationIpAddress = value;
      if (key == "destination_ip_subnet_mask") rule.DestinationIpSubnetMask = value;
      if (key == "destination_port_range_start") {
        auto number = Number(value, "Failed to parse destination port range start. \n");
        if (!number) return Fail(number.error());
        rule.DestinationPortRangeStart = *number;
      }
      if (key == "destination_port_range_end") {
        auto number = Number(value, "Failed to parse destination port range end. \n");
        if (!number) return Fail(number.error());
        rule.DestinationPortRangeEnd = *number;
      }
      if (key == "version") {
        auto number = Number(value, "Failed to parse version. \n");
        if (!number) return Fail(number.error());
        rule.Version = *number;
      }
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

}  // namespace

std::string GetFormattedComponentRule(const datatypes::Network_Component_Firewall_Rule& rule) {
  return FormattedRule(rule);
}
std::string GetFormattedVlanRule(const datatypes::Network_Vlan_Firewall_Rule& rule) {
  return FormattedRule(rule);
}

Result<std::string> OpenEditorForComponentRules(
    const std::vector<datatypes::Network_Component_Firewall_Rule>& rules) {
  return OpenEditorFor(rules);
}
Result<std::string> OpenEditorForVlanRules(
    const std::vector<datatypes::Network_Vlan_Firewall_Rule>& rules) {
  return OpenEditorFor(rules);
}

Result<std::vector<datatypes::Network_Component_Firewall_Rule>> ParseComponentRulefile(
    std::string_view text) {
  return ParseRules<datatypes::Network_Component_Firewall_Rule>(text);
}
Result<std::vector<datatypes::Network_Vlan_Firewall_Rule>> ParseVlanRulefile(
    std::string_view text) {
  return ParseRules<datatypes::Network_Vlan_Firewall_Rule>(text);
}

// Starts the editor on the file and turns a nonzero exit into an error such as "exit status 1".
// OpenEditorFor discards this result and returns the path either way.
Status openEditor(const std::string& path) {
  platform::ChildSpec editor;
  editor.program = "nano";
  editor.args = {path};
  // The editor's error output is discarded, so a failure shows up only through the returned
  // status.
  editor.stderr_to_null_device = true;
  auto ended = platform::RunAndWait(editor);
  if (!ended) return Fail(ended.error());
  if (*ended != 0) return Fail(Error(toolkit::Sprintf("exit status %d", *ended)));
  return {};
}

}  // namespace zt::infra_plugin::commands::firewall
