#include "cmdline/flag.h"

#include <utility>

namespace zt::cmdline {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view TrimSpace(std::string_view text) {
  auto is_space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// A word between back-quotes in the usage names the flag's value in help ("`FILE`").
std::pair<std::string, std::string> UnquoteUsage(const std::string& usage) {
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
    std::string_view piece = TrimBlanks(rest.substr(0, comma));
    if (!piece.empty()) names.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return names;
}

std::string Flag::FirstName() const {
  std::string_view view = name;
  return std::string(TrimBlanks(view.substr(0, view.find(','))));
}

bool Flag::HasName(std::string_view word) const {
  for (const auto& candidate : Names()) {
    if (candidate == word) return true;
  }
  return false;
}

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
  std::string shown(TrimSpace(text));
  if (!default_text.empty()) shown += " (default: " + default_text + ")";
  return names + "\t" + std::string(TrimSpace(shown));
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
