// The fixed lists that search and locations test their flags against, and the column set
// that --col chose.
#pragma once

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zt::catalog_plugin::commands::kit {

inline constexpr std::array<std::string_view, 2> kValidRegions = {"us-south", "eu-gb"};
inline constexpr std::array<std::string_view, 7> kValidKinds = {
    "service", "iaas", "runtime", "template", "dashboard", "geography", "platform_service"};
inline constexpr std::array<std::string_view, 3> kValidPrices = {"free", "paygo", "subscription"};
// Chosen columns always follow this order, whatever order --col named them in.
inline constexpr std::array<std::string_view, 3> kValidColumns = {"group", "provider", "tags"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

template <std::size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& list) {
  return {list.begin(), list.end()};
}

using ColumnSet = std::set<std::string, std::less<>>;

// "Id", "Name", "Kind", translated.
std::vector<std::string> CSVHeaders();
// The chosen columns' headings in list order: "Group", "Provider", "Tags", translated.
std::vector<std::string> ColumnHeaders(const ColumnSet& columns);

}  // namespace zt::catalog_plugin::commands::kit
