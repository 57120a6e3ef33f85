// Table cells of the API records' optional values: "-" for an absent value, else its text.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "infra_api/datatypes/types.h"

namespace zt::infra_api::datatypes {
struct Tag_Reference;
}

namespace zt::infra_plugin::cells {

// The cell of an absent value.
inline constexpr const char* kAbsent = "-";

std::string FormatBoolPointer(const std::optional<bool>& value);
// A present empty text stays empty.
std::string FormatStringPointer(const std::optional<std::string>& value);
// A record's member, read where it is rather than through a copy as std::optional (a template,
// so that a plain text or nullopt still goes to the one above).
template <class Text>
requires std::same_as<Text, infra_api::datatypes::Optional<std::string>> std::string
FormatStringPointer(const Text& value) {
  return value ? *value : std::string(kAbsent);
}
std::string FormatIntPointer(const std::optional<std::int64_t>& value);
std::string FormatUIntPointer(const std::optional<std::uint64_t>& value);
// Truncated toward zero: 2.9 gives "2", -2.9 "-2".
std::string FormatSKFloatPointerToInt(const std::optional<infra_api::datatypes::Float64>& value);
// Two decimals: "12.50".
std::string FormatSKFloatPointerToFloat(const std::optional<infra_api::datatypes::Float64>& value);
// In UTC to whole seconds: "2017-06-01T16:04:05Z".
std::string FormatSKTimePointer(const std::optional<infra_api::datatypes::Time>& value);
std::string FormatSKTimeOf(const infra_api::datatypes::Time& value);
template <class Time>
requires std::same_as<Time, infra_api::datatypes::Optional<infra_api::datatypes::Time>> std::string
FormatSKTimePointer(const Time& value) {
  return value ? FormatSKTimeOf(*value) : std::string(kAbsent);
}
// The names of the references' tags, in order, as StringSliceToString joins them; references
// without a tag or a tag name are skipped.
std::string TagRefsToString(const std::vector<infra_api::datatypes::Tag_Reference>& references);

}  // namespace zt::infra_plugin::cells
