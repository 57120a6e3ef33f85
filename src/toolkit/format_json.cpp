/*
 * Turns a JSON tree into a FormatArg tree by walking it from the root down. Both public overloads
 * hand over to one template, since json and ordered_json are distinct types with the same
 * interface, and the number mode passes unchanged through each level of the recursion.
 */
#include "toolkit/format_json.h"

#include <nlohmann/json.hpp>

namespace zt::toolkit {
namespace {

template <typename Json>
FormatArg Convert(const Json& value, JsonNumbers numbers) {
  const bool as_double = numbers == JsonNumbers::kAsDouble;
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return FormatArg(nullptr);
    case nlohmann::json::value_t::boolean:
      return FormatArg(value.template get<bool>());
    case nlohmann::json::value_t::number_integer:
      // A double holds every whole number exactly only up to 2^53 in size, so a larger integer may
      // be rounded here: 9007199254740993 becomes 9007199254740992.
      if (as_double) return FormatArg(static_cast<double>(value.template get<std::int64_t>()));
      return FormatArg(value.template get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      if (as_double) return FormatArg(static_cast<double>(value.template get<std::uint64_t>()));
      return FormatArg(value.template get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
      return FormatArg(value.template get<double>());
    case nlohmann::json::value_t::string:
      return FormatArg(value.template get_ref<const std::string&>());
    case nlohmann::json::value_t::array: {
      FormatArg::List list;
      list.reserve(value.size());
      for (const auto& item : value) list.push_back(Convert(item, numbers));
      return FormatArg(std::move(list));
    }
    case nlohmann::json::value_t::object: {
      FormatArg::Map map;
      for (auto it = value.begin(); it != value.end(); ++it) {
        map.emplace(it.key(), Convert(it.value(), numbers));
      }
      return FormatArg(std::move(map));
    }
    case nlohmann::json::value_t::binary: {
      FormatArg::List list;
      // Bytes stay unsigned integers in both number modes; a byte 0xFF becomes 255 even under
      // kAsDouble.
      for (const auto byte : value.get_binary())
        list.emplace_back(static_cast<std::uint64_t>(byte));
      return FormatArg(std::move(list));
    }
    // A discarded value holds no data, so it leaves the switch and gives a default-constructed
    // FormatArg.
    case nlohmann::json::value_t::discarded:
      break;
  }
  return FormatArg();
}

}  // namespace

FormatArg FormatArgFromJson(const nlohmann::json& value, JsonNumbers numbers) {
  return Convert(value, numbers);
}

FormatArg FormatArgFromJson(const nlohmann::ordered_json& value, JsonNumbers numbers) {
  return Convert(value, numbers);
}

}  // namespace zt::toolkit
