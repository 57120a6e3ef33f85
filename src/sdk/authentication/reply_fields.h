// Helpers of the two token clients: reading the text members of a JSON reply the way the
// services' records are matched (exact key first, then without regard to letter case),
// and the HTTP Basic credentials of an OAuth client.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::sdk::authentication::internal {

// "" when the member is missing or null; a kParse error when it is not a text, or when
// the value is not an object.
Result<std::string> TextField(const nlohmann::ordered_json& object, std::string_view key);

// "Basic " and the standard base64 of "id:secret".
std::string BasicAuthorization(std::string_view client_id, std::string_view client_secret);

}  // namespace zt::sdk::authentication::internal
