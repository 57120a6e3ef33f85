/*
 * Parses, writes and orders semantic versions. ParseSemanticVersion cuts the text into build,
 * pre-release and core parts and accepts or refuses it as a whole; ComparePrecedence then orders
 * the parsed values. CompareVersion and IsMinCLIVersion put NormalizeVersion in front for short
 * texts such as "1.2", and each has its own rule for a text that still does not parse.
 */
#include "toolkit/version.h"

#include <algorithm>

#include "toolkit/text.h"

namespace zt::toolkit {
namespace {

bool IsVersionIdentifierChar(char c) {
  return IsASCIIDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool IsNumeric(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IsASCIIDigit);
}

// Gives at least one part and keeps empty ones: "1." yields "1" and "", which the callers then
// refuse. The parts are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A numeric part of the core version: digits, no leading zero unless it is "0", fits 64 bits.
bool ReadNumber(std::string_view s, std::uint64_t& out) {
  if (!IsNumeric(s) || (s.size() > 1 && s[0] == '0')) return false;
  out = 0;
  for (char c : s) {
    std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned overflow would wrap silently. With
    // 1844674407370955161 read so far, a next digit 5 just fits the maximum and a 6 is refused.
    if (out > (UINT64_MAX - d) / 10) return false;
    out = out * 10 + d;
  }
  return true;
}

// An empty text splits into one empty identifier, so "1.0.0+" and "1.0.0-" fail. The leading-zero
// rule is for pre-releases: "01" is refused there but accepted as build metadata, and "0a" passes
// in both. On failure the output may already hold earlier identifiers.
bool ReadIdentifiers(std::string_view text, bool numeric_without_leading_zero,
                     std::vector<std::string>& out) {
  for (std::string_view id : Split(text, '.')) {
    if (id.empty() || !std::all_of(id.begin(), id.end(), IsVersionIdentifierChar)) return false;
    if (numeric_without_leading_zero && IsNumeric(id) && id.size() > 1 && id[0] == '0') {
      return false;
    }
    out.emplace_back(id);
  }
  return true;
}

// Numeric identifiers have no leading zeros, so the longer one is the larger.
int CompareNumericText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // For digits of equal length, text order is numeric order. Comparing text also works for numbers
  // too long for 64 bits.
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareIdentifier(std::string_view a, std::string_view b) {
  bool a_numeric = IsNumeric(a);
  bool b_numeric = IsNumeric(b);
  if (a_numeric && b_numeric) return CompareNumericText(a, b);
  // A numeric identifier ranks below one with letters or hyphens, so "alpha.1" comes before
  // "alpha.beta".
  if (a_numeric != b_numeric) return a_numeric ? -1 : 1;
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool IsVersionSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string SemanticVersion::String() const {
  std::string out =
      std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  for (std::size_t i = 0; i < pre_release.size(); ++i) {
    out += i == 0 ? '-' : '.';
    out += pre_release[i];
  }
  for (std::size_t i = 0; i < build.size(); ++i) {
    out += i == 0 ? '+' : '.';
    out += build[i];
  }
  return out;
}

Result<SemanticVersion> ParseSemanticVersion(std::string_view text) {
  auto failure = [text] {
    return Fail("invalid semantic version \"" + std::string(text) + "\"", ErrorKind::kParse);
  };
  SemanticVersion version;
  std::string_view rest = text;
  // The build part is cut off first because it may contain hyphens: in "1.0.0+a-b" the "-" must
  // not start a pre-release. After that the first "-" separates, so "1.0.0-a-b" has the single
  // identifier "a-b".
  if (std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
    if (!ReadIdentifiers(rest.substr(plus + 1), false, version.build)) return failure();
    rest = rest.substr(0, plus);
  }
  if (std::size_t dash = rest.find('-'); dash != std::string_view::npos) {
    if (!ReadIdentifiers(rest.substr(dash + 1), true, version.pre_release)) return failure();
    rest = rest.substr(0, dash);
  }
  std::vector<std::string_view> core = Split(rest, '.');
  if (core.size() != 3 || !ReadNumber(core[0], version.major) ||
      !ReadNumber(core[1], version.minor) || !ReadNumber(core[2], version.patch)) {
    return failure();
  }
  return version;
}

int ComparePrecedence(const SemanticVersion& a, const SemanticVersion& b) {
  if (a.major != b.major) return a.major < b.major ? -1 : 1;
  if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
  if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
  // A release ranks above any of its pre-releases.
  if (a.pre_release.empty() != b.pre_release.empty()) return a.pre_release.empty() ? 1 : -1;
  std::size_t n = std::min(a.pre_release.size(), b.pre_release.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (int c = CompareIdentifier(a.pre_release[i], b.pre_release[i]); c != 0) return c;
  }
  // When all shared identifiers are equal, the shorter list ranks lower: "1.0.0-alpha" comes
  // before "1.0.0-alpha.1".
  if (a.pre_release.size() != b.pre_release.size()) {
    return a.pre_release.size() < b.pre_release.size() ? -1 : 1;
  }
  return 0;
}

std::string NormalizeVersion(std::string_view text) {
  while (!text.empty() && IsVersionSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsVersionSpace(text.back())) text.remove_suffix(1);
  if (text.empty()) return "0.0.0";
  std::string out(text);
  // Only the first two dots count; a third part keeps any further dots.
  std::size_t dots = std::min<std::size_t>(std::count(text.begin(), text.end(), '.'), 2);
  // "1" has no dots, so the loop runs for 1 and 2 and adds ".0" twice; "1.2" gets it once, and two
  // or more dots add nothing.
  for (std::size_t parts = dots + 1; parts < 3; ++parts) out += ".0";
  return out;
}

int CompareVersion(std::string_view first, std::string_view second) {
  Result<SemanticVersion> a = ParseSemanticVersion(NormalizeVersion(first));
  if (!a) return -1;
  Result<SemanticVersion> b = ParseSemanticVersion(NormalizeVersion(second));
  if (!b) return 1;
  return ComparePrecedence(*a, *b);
}

bool IsMinCLIVersion(std::string_view minimum, std::string_view cli_version) {
  // The CLI version is parsed without being normalised, so "1.2" does not parse here, although the
  // same text is accepted as a minimum.
  Result<SemanticVersion> current = ParseSemanticVersion(cli_version);
  Result<SemanticVersion> wanted = ParseSemanticVersion(NormalizeVersion(minimum));
  SemanticVersion floor = wanted ? *wanted : SemanticVersion{};
  // A CLI version that does not parse counts as 0.0.0 and so meets only a minimum that is no
  // higher than that.
  if (!current) return ComparePrecedence(SemanticVersion{}, floor) >= 0;
  // Pre-releases count in this comparison: 0.7.0-rc.1 does not meet a minimum of "0.7".
  return ComparePrecedence(*current, floor) >= 0;
}

}  // namespace zt::toolkit
