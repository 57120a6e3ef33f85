#include "infra_plugin/commands/dns/parse_file_content.h"

#include <optional>
#include <string>

#include "infra_plugin/i18n/i18n.h"
#include "platform/zone_file.h"
#include "toolkit/number.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::dns {
namespace {

namespace datatypes = infra_api::datatypes;

constexpr std::string_view kOrigin = "$ORIGIN";

std::string WithoutTrailingDots(std::string_view text) {
  while (!text.empty() && text.back() == '.') text.remove_suffix(1);
  return std::string(text);
}

// The labels of the owner before the zone, as written; "@" for the zone itself, nothing for
// an owner outside it, which no record of this zone can name. Compared as labels and
// without case, so "notexample.test." is not in "example.test" and "WWW.Example.TEST." is.
std::optional<std::string> HostOf(std::string_view owner, std::string_view zone) {
  std::string name = WithoutTrailingDots(owner);
  if (toolkit::EqualFoldASCII(name, zone)) return "@";
  if (name.size() > zone.size() + 1 && name[name.size() - zone.size() - 1] == '.' &&
      toolkit::HasSuffixFoldASCII(name, zone)) {
    std::string host =
        WithoutTrailingDots(std::string_view(name).substr(0, name.size() - zone.size() - 1));
    if (!host.empty()) return host;
  }
  return std::nullopt;
}

// The byte of a \DDD escape at the start of `text` (the three digits), or -1.
int DecimalEscape(std::string_view text) {
  if (text.size() < 3) return -1;
  int value = 0;
  for (char c : text.substr(0, 3)) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= 255 ? value : -1;
}

// The reader writes each TXT string quoted, with a quote or backslash inside escaped and
// other bytes as \DDD. The data is the text between the first and the last quote (the
// quotes between two strings stay, with their blank), its escapes undone.
std::string TxtData(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  std::string data;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      data += text[i];
    } else if (int byte = DecimalEscape(text.substr(i + 1)); byte >= 0) {
      data += static_cast<char>(byte);
      i += 3;
    } else {
      data += text[++i];
    }
  }
  return data;
}

}  // namespace

Result<ParsedZone> parseFileContent(std::string_view content) {
  // A CRLF file reads as its LF twin.
  std::string text = toolkit::ReplaceAll(content, "\r\n", "\n");
  if (text.find('\0') != std::string::npos) {
    return Fail("The file holds a NUL byte.", ErrorKind::kParse);
  }
  if (!text.starts_with(kOrigin)) {
    return Fail(i18n::T("Unable to parse zone from BIND file."), ErrorKind::kParse);
  }
  // The first word after "$ORIGIN", so a comment or a carriage return stays out of the name.
  std::string_view first_line = std::string_view(text).substr(0, text.find('\n'));
  std::string_view rest = toolkit::Trim(first_line.substr(kOrigin.size()));
  std::string_view word = rest.substr(0, rest.find_first_of(toolkit::kWhiteSpace));
  if (word.find(';') != std::string_view::npos) word = word.substr(0, word.find(';'));
  std::string zone_name = WithoutTrailingDots(word);

  auto parsed = platform::ParseZoneFile(text);
  if (!parsed) return Fail(parsed.error());

  ParsedZone result;
  result.Zone.Name = zone_name;
  datatypes::Dns_Domain link;
  link.Name = zone_name;
  for (const auto& entry : *parsed) {
    std::vector<std::string> fields = toolkit::Split(entry.Text, "\t");
    if (fields.size() < 5) continue;  // a record without data has nothing to create
    std::string owner(toolkit::Trim(fields[0]));
    std::string data = fields[4];
    for (std::size_t i = 5; i < fields.size(); ++i) data += "\t" + fields[i];
    auto host = HostOf(owner, zone_name);
    if (!host) {
      // Refused rather than moved to the apex, where it would become another record.
      return Fail("The owner " + owner + " lies outside the zone " + zone_name + " (line " +
                      std::to_string(entry.Line) + ")",
                  ErrorKind::kParse);
    }
    datatypes::Dns_Domain_ResourceRecord record;
    record.Host = *host;
    record.Type = entry.Type;
    record.Ttl = static_cast<std::int64_t>(entry.Ttl);
    if (entry.Type == "SOA") continue;
    if (entry.Type == "NS") {
      if (record.Host == "@") continue;
    } else if (entry.Type == "MX") {
      std::vector<std::string> words = toolkit::Split(data, " ");
      auto preference = toolkit::ParseInt64(words.empty() ? "" : words[0]);
      record.Priority = preference ? *preference : 0;
      data = words.size() > 1 ? words[1] : "";
    } else if (entry.Type == "TXT") {
      data = TxtData(data);
    }
    record.Data = data;
    record.Domain = link;
    result.Records.push_back(std::move(record));
  }
  result.Zone.ResourceRecords = result.Records;
  return result;
}

}  // namespace zt::infra_plugin::commands::dns
