// FormatArg from a JSON value tree, so decoded JSON prints in its natural text form.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "toolkit/format_arg.h"

namespace zt::toolkit {

enum class JsonNumbers {
  // Every number becomes a double, as a generic JSON decoder hands them out: 1000000 prints as
  // "1e+06" and [1, 2] as "[1 2]". This is what "the value's plain text form" of decoded JSON
  // means wherever the program prints parameters or settings.
  kAsDouble,
  kKeepIntegers,  // integers stay integers (1000000 prints as "1000000")
};

// Objects become maps (printed in ascending key order), arrays lists, null null. Binary
// values become lists of byte values.
FormatArg FormatArgFromJson(const nlohmann::json& value,
                            JsonNumbers numbers = JsonNumbers::kAsDouble);
FormatArg FormatArgFromJson(const nlohmann::ordered_json& value,
                            JsonNumbers numbers = JsonNumbers::kAsDouble);

}  // namespace zt::toolkit
