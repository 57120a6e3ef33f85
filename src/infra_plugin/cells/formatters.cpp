/*
 * Turns optional record values into cell text. The functions for optional values test for absence
 * first, returning kAbsent, and read the value only after that. Both time paths, the one here and
 * the template in the header, end in FormatSKTimeOf, so they print alike. Tag lists go through
 * StringSliceToString and thus give an empty cell, not "-", when no name is found.
 */
#include "infra_plugin/cells/formatters.h"

#include <cmath>
#include <limits>

#include "infra_api/datatypes/records/Tag.h"
#include "infra_api/datatypes/records/Tag_Reference.h"
#include "infra_api/sk/get.h"
#include "infra_plugin/cells/kit.h"
#include "toolkit/number.h"
#include "toolkit/time.h"

namespace zt::infra_plugin::cells {

std::string FormatBoolPointer(const std::optional<bool>& value) {
  if (!value) return kAbsent;
  return infra_api::sk::Get(value) ? "true" : "false";
}

std::string FormatStringPointer(const std::optional<std::string>& value) {
  return value ? infra_api::sk::Get(value) : kAbsent;
}

std::string FormatIntPointer(const std::optional<std::int64_t>& value) {
  return value ? std::to_string(infra_api::sk::Get(value)) : kAbsent;
}

std::string FormatUIntPointer(const std::optional<std::uint64_t>& value) {
  return value ? std::to_string(infra_api::sk::Get(value)) : kAbsent;
}

std::string FormatSKFloatPointerToInt(const std::optional<infra_api::datatypes::Float64>& value) {
  if (!value) return kAbsent;
  double number = infra_api::sk::Get(value).value;
  // The API sends no such values in these fields; they still must not be undefined here.
  if (std::isnan(number)) return "0";
  // The literal rounds to 2^63 as a double, one more than the largest int64, so a number equal to
  // it must be caught here too: casting it would be undefined.
  if (number >= 9223372036854775807.0)
    return std::to_string(std::numeric_limits<std::int64_t>::max());
  if (number <= -9223372036854775808.0)
    return std::to_string(std::numeric_limits<std::int64_t>::min());
  return std::to_string(static_cast<std::int64_t>(number));
}

std::string FormatSKFloatPointerToFloat(const std::optional<infra_api::datatypes::Float64>& value) {
  if (!value) return kAbsent;
  return toolkit::FormatFloat(infra_api::sk::Get(value).value, 'f', 2);
}

std::string FormatSKTimePointer(const std::optional<infra_api::datatypes::Time>& value) {
  if (!value) return kAbsent;
  return FormatSKTimeOf(*value);
}

std::string FormatSKTimeOf(const infra_api::datatypes::Time& value) {
  toolkit::Time utc = toolkit::InUtc(value);
  // Clearing the fraction cuts it off without rounding: 16:04:05.9 prints as 16:04:05.
  utc.nanoseconds = 0;
  return toolkit::FormatRFC3339(utc);
}

std::string TagRefsToString(const std::vector<infra_api::datatypes::Tag_Reference>& references) {
  std::vector<std::string> names;
  for (const auto& reference : references) {
    // The tag is tested before its name is read. A present but empty name is kept, so the names
    // "a", "" and "b" give "a,,b".
    if (reference.Tag && reference.Tag->Name) names.push_back(*reference.Tag->Name);
  }
  return StringSliceToString(names);
}

}  // namespace zt::infra_plugin::cells
