// Result and error targets of Client::Do for records decoded from JSON. Include it where
// the record's from_json is visible.
#pragma once

#include <nlohmann/json.hpp>
#include <type_traits>

#include "sdk/rest/client.h"

namespace zt::sdk::rest {

// Decodes into `record` (which must outlive the call of Do): an nlohmann::ordered_json or
// nlohmann::json value, or any type with a from_json for either. Keys the record does
// not know are ignored; a value of the wrong type fails the decoding.
template <typename T>
ResultTarget Into(T& record) {
  return ResultTarget::Json([&record](const nlohmann::ordered_json& value) -> Status {
    try {
      if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        record = value;
      } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        record = nlohmann::json(value);
      } else if constexpr (requires { value.get_to(record); }) {
        value.get_to(record);
      } else {
        nlohmann::json(value).get_to(record);
      }
    } catch (const nlohmann::json::exception& failure) {
      return Fail(failure.what(), ErrorKind::kParse);
    }
    return {};
  });
}

}  // namespace zt::sdk::rest
