// Small functions every infrastructure command shares: the numeric identifier of a
// command's argument, lists joined into one table cell, searches and merges of text lists,
// sizes in gibibytes, and the column lists of the commands with --sortby and --columns.
// The cell formatters of the API records' optional values are in formatters.h.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/error.h"

namespace zt::infra_plugin::cells {

// An optional sign and decimal digits, in the signed 64-bit range, nothing else; callers
// report their own usage error.
Result<std::int64_t> ResolveVirtualGuestId(std::string_view text);
Result<std::int64_t> ResolveVlanId(std::string_view text);
Result<std::int64_t> ResolveSubnetId(std::string_view text);
Result<std::int64_t> ResolveGloablIPId(std::string_view text);

// The items joined by ","; a blank inside an item becomes "," too, and "[" and "]" at
// either end of the whole are dropped. An empty list gives "".
std::string StringSliceToString(const std::vector<std::string>& items);
std::string IntSliceToString(const std::vector<std::int64_t>& items);

// The index of the first equal item, or -1.
int StringInSlice(std::string_view item, const std::vector<std::string>& items);
int IntInSlice(std::int64_t item, const std::vector<std::int64_t>& items);
// (true, -1) when every item of `wanted` is in `items`, else (false, the index in `wanted`
// of the first one missing).
std::pair<bool, int> SliceInSlice(const std::vector<std::string>& wanted,
                                  const std::vector<std::string>& items);
// `first`, then each item of `second` the result does not hold yet.
std::vector<std::string> MergeSlice(const std::vector<std::string>& first,
                                    const std::vector<std::string>& second);
// MergeSlice in ascending byte order.
std::vector<std::string> MergeAndSortSlice(const std::vector<std::string>& first,
                                           const std::vector<std::string>& second);

// Gibibytes with two decimals and "G", computed in single precision as the listings always
// showed them: 2^30 bytes give "1.00G", 741123456789 bytes "690.22G".
std::string B2GB(std::int64_t bytes);

// The keys to show: the default columns, then each asked-for column not among them. A
// sort value not among the sort columns, or a column neither default nor optional, is the
// usage error "Incorrect Usage: --sortby X is not supported." (or "--columns X"); the sort
// value is checked first.
Result<std::vector<std::string>> ValidateColumns(std::string_view sort_by,
                                                 const std::vector<std::string>& columns,
                                                 const std::vector<std::string>& default_columns,
                                                 const std::vector<std::string>& optional_columns,
                                                 const std::vector<std::string>& sort_columns);
// One translated header per key of `shown` (as ValidateColumns returned it), in its order.
std::vector<std::string> GetColumnHeader(const std::vector<std::string>& shown,
                                         const std::vector<std::string>& default_columns);

// Adds one row per record to a listing's table: the cells of the keys of `shown`, in their
// order, each made by cell(record, key).
template <class Table, class Records, class CellOf>
void AddColumnRows(Table& table, const Records& records, const std::vector<std::string>& shown,
                   CellOf cell) {
  for (const auto& record : records) {
    std::vector<std::string> row;
    row.reserve(shown.size());
    for (const auto& key : shown) row.push_back(cell(record, key));
    table.Add(std::move(row));
  }
}

}  // namespace zt::infra_plugin::cells
