/*
 * Builds flags and renders them for help. All names of a flag sit in one comma-separated text,
 * which Names splits anew at each call; lookup through HasName and the help line both rest on that
 * split. The factories set only kind, names and usage, leaving the default and the hidden mark to
 * the caller.
 */
#include "cmdline/flag.h"

#include <utility>

#include "toolkit/text.h"

namespace zt::cmdline {
namespace {

// A word between back-quotes in the usage names the flag's value in help ("`FILE`").
std::pair<std::string, std::string> UnquoteUsage(const std::string& usage) {
  // "read `FILE` first" gives "FILE" and "read FILE first". Without a closing quote the usage
  // stays as it is and names no value.
  std::size_t open = usage.find('`');
  if (open == std::string::npos) return {"", usage};
  std::size_t close = usage.find('`', open + 1);
  if (close == std::string::npos) return {"", usage};
  std::string placeholder = usage.substr(open + 1, close - open - 1);
  return {placeholder, usage.substr(0, open) + placeholder + usage.substr(close + 1)};
}

Flag Make(FlagKind kind, std::string name, std::string usage) {
  Flag flag;
  flag.kind = kind;
  flag.name = std::move(name);
  flag.usage = std::move(usage);
  return flag;
}

}  // namespace

std::vector<std::string> Flag::Names() const {
  std::vector<std::string> names;
  std::string_view rest = name;
  while (true) {
    std::size_t comma = rest.find(',');
    // Blanks around a name and empty pieces are dropped: "region, r," gives "region" and "r".
    std::string_view piece = toolkit::Trim(rest.substr(0, comma), " \t");
    if (!piece.empty()) names.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return names;
}

std::string Flag::FirstName() const {
  std::string_view view = name;
  return std::string(toolkit::Trim(view.substr(0, view.find(',')), " \t"));
}

bool Flag::HasName(std::string_view word) const {
  for (const auto& candidate : Names()) {
    if (candidate == word) return true;
  }
  return false;
}

// Names and text are parted by a tab, which the help printer aligns into columns. An integer flag
// "count, c" with usage "use `N` items" gives "--count N, -c N", then "use N items (default: 0)".
std::string Flag::HelpLine() const {
  auto [placeholder, text] = UnquoteUsage(usage);
  if (TakesValue() && placeholder.empty()) placeholder = "value";
  std::string names;
  for (const auto& one : Names()) {
    if (!names.empty()) names += ", ";
    names += one.size() == 1 ? "-" : "--";
    names += one;
    if (TakesValue()) names += " " + placeholder;
  }
  std::string default_text;
  // Numbers always show a default, strings only a non-empty one, in quotes; booleans and lists
  // show none.
  switch (kind) {
    case FlagKind::kInt:
    case FlagKind::kInt64:
    case FlagKind::kFloat:
      default_text = value.empty() ? "0" : value;
      break;
    case FlagKind::kString:
      if (!value.empty()) default_text = "\"" + value + "\"";
      break;
    default:
      break;
  }
  std::string shown(toolkit::Trim(text));
  if (!default_text.empty()) shown += " (default: " + default_text + ")";
  // Trimmed again because an empty usage would leave the default with a leading blank.
  return names + "\t" + std::string(toolkit::Trim(shown));
}

Flag StringFlag(std::string name, std::string usage) {
  return Make(FlagKind::kString, std::move(name), std::move(usage));
}
Flag BoolFlag(std::string name, std::string usage) {
  return Make(FlagKind::kBool, std::move(name), std::move(usage));
}
Flag IntFlag(std::string name, std::string usage) {
  return Make(FlagKind::kInt, std::move(name), std::move(usage));
}
Flag Int64Flag(std::string name, std::string usage) {
  return Make(FlagKind::kInt64, std::move(name), std::move(usage));
}
Flag FloatFlag(std::string name, std::string usage) {
  return Make(FlagKind::kFloat, std::move(name), std::move(usage));
}
Flag StringListFlag(std::string name, std::string usage) {
  return Make(FlagKind::kStringList, std::move(name), std::move(usage));
}
Flag IntListFlag(std::string name, std::string usage) {
  return Make(FlagKind::kIntList, std::move(name), std::move(usage));
}

}  // namespace zt::cmdline
