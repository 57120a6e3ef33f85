/*
 * Parses identifiers, builds list cells, searches and merges lists, and prepares the columns of
 * listings. The searches are linear and keep the order of their input, and the merges and column
 * checks are built on StringInSlice. For a listing, ValidateColumns runs first and returns the
 * keys to show; GetColumnHeader and AddColumnRows must both get that same list, or headers and
 * cells no longer line up.
 */
#include "infra_plugin/cells/kit.h"

#include <algorithm>

#include "infra_plugin/i18n/i18n.h"
#include "toolkit/number.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::cells {
namespace {

using i18n::T;

// The list as it prints between brackets, blanks as commas, brackets at the ends dropped.
std::string JoinedCell(const std::string& spaced) {
  // The added brackets are trimmed off again together with those the items bring at the ends: the
  // items "[a" and "b c" become "[[a b c]", then "[[a,b,c]", and finally "a,b,c".
  std::string text = "[" + spaced + "]";
  std::replace(text.begin(), text.end(), ' ', ',');
  return std::string(toolkit::Trim(text, "[]"));
}

}  // namespace

Result<std::int64_t> ResolveVirtualGuestId(std::string_view text) {
  return toolkit::ParseInt64(text);
}
Result<std::int64_t> ResolveVlanId(std::string_view text) { return toolkit::ParseInt64(text); }
Result<std::int64_t> ResolveSubnetId(std::string_view text) { return toolkit::ParseInt64(text); }
Result<std::int64_t> ResolveGloablIPId(std::string_view text) { return toolkit::ParseInt64(text); }

std::string StringSliceToString(const std::vector<std::string>& items) {
  if (items.empty()) return "";
  return JoinedCell(toolkit::Join(items, " "));
}

std::string IntSliceToString(const std::vector<std::int64_t>& items) {
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (std::int64_t item : items) texts.push_back(std::to_string(item));
  return StringSliceToString(texts);
}

int StringInSlice(std::string_view item, const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == item) return static_cast<int>(i);
  }
  return -1;
}

int IntInSlice(std::int64_t item, const std::vector<std::int64_t>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == item) return static_cast<int>(i);
  }
  return -1;
}

std::pair<bool, int> SliceInSlice(const std::vector<std::string>& wanted,
                                  const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    // Stops at the first missing item: {"a", "x", "y"} against {"a", "b"} gives (false, 1). An
    // empty `wanted` gives (true, -1).
    if (StringInSlice(wanted[i], items) < 0) return {false, static_cast<int>(i)};
  }
  return {true, -1};
}

std::vector<std::string> MergeSlice(const std::vector<std::string>& first,
                                    const std::vector<std::string>& second) {
  std::vector<std::string> merged = first;
  for (const auto& item : second) {
    // Searching the growing result also drops repeats within `second`, while repeats in `first`
    // stay: {a, a} and {b, b, a} give {a, a, b}.
    if (StringInSlice(item, merged) < 0) merged.push_back(item);
  }
  return merged;
}

std::vector<std::string> MergeAndSortSlice(const std::vector<std::string>& first,
                                           const std::vector<std::string>& second) {
  std::vector<std::string> merged = MergeSlice(first, second);
  std::sort(merged.begin(), merged.end());
  return merged;
}

std::string B2GB(std::int64_t bytes) {
  // Each product is rounded to single precision on purpose: the figures users know do so.
  float size = static_cast<float>(bytes);
  // Three steps take bytes to gibibytes: 1610612736 becomes 1572864, then 1536, then 1.5, printed
  // as "1.50G".
  for (int i = 0; i < 3; ++i) size = size * (1.0f / 1024.0f);
  return toolkit::FormatFloat(static_cast<double>(size), 'f', 2) + "G";
}

Result<std::vector<std::string>> ValidateColumns(std::string_view sort_by,
                                                 const std::vector<std::string>& columns,
                                                 const std::vector<std::string>& default_columns,
                                                 const std::vector<std::string>& optional_columns,
                                                 const std::vector<std::string>& sort_columns) {
  // An empty sort value means none was asked for and passes. The sort column need not be among the
  // shown ones.
  if (!sort_by.empty() && StringInSlice(sort_by, sort_columns) < 0) {
    return Fail(T("Incorrect Usage: --sortby {{.Column}} is not supported.",
                  {{"Column", std::string(sort_by)}}));
  }
  std::vector<std::string> allowed = default_columns;
  allowed.insert(allowed.end(), optional_columns.begin(), optional_columns.end());
  for (const auto& column : columns) {
    if (StringInSlice(column, allowed) < 0) {
      return Fail(
          T("Incorrect Usage: --columns {{.Column}} is not supported.", {{"Column", column}}));
    }
  }
  // Asked-for columns can only add to the defaults, not replace or reorder them: defaults {id,
  // name} with columns {name, cpu, cpu} give {id, name, cpu}.
  return MergeSlice(default_columns, columns);
}

std::vector<std::string> GetColumnHeader(const std::vector<std::string>& shown,
                                         const std::vector<std::string>& default_columns) {
  std::vector<std::string> headers;
  // The default headers come first whatever `shown` holds, so `shown` must start with the same
  // defaults in the same order for the headers to match the cells.
  for (const auto& key : default_columns) headers.push_back(T(key));
  std::vector<std::string> added;
  for (const auto& key : shown) {
    // Keys are compared before translation, so two keys whose translations are equal still get a
    // header each.
    if (StringInSlice(key, default_columns) >= 0 || StringInSlice(key, added) >= 0) continue;
    added.push_back(key);
    headers.push_back(T(key));
  }
  return headers;
}

}  // namespace zt::infra_plugin::cells
