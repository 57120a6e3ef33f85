// The --sortby keys of a listing, each with the order it sorts the records by.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zt::infra_plugin::commands::kit {

template <class Record>
struct SortKey {
  std::string_view key;
  void (*sort)(std::vector<Record>& records);
};

// The order of `key` among `keys`, or null when they do not offer it.
template <class Record, std::size_t N>
auto FindSortOrder(const SortKey<Record> (&keys)[N], std::string_view key)
    -> decltype(SortKey<Record>::sort) {
  for (const SortKey<Record>& entry : keys) {
    if (entry.key == key) return entry.sort;
  }
  return nullptr;
}

}  // namespace zt::infra_plugin::commands::kit
