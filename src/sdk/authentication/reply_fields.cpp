/*
 * Reads text members from a parsed JSON reply and builds the Basic header for an OAuth client.
 * Problems in the reply come back as parse errors that name the type found, so the token clients
 * can pass them on unchanged.
 */
#include "sdk/authentication/reply_fields.h"

#include <nlohmann/json.hpp>

#include "platform/crypto.h"
#include "toolkit/text.h"

namespace zt::sdk::authentication::internal {
namespace {

using toolkit::EqualFoldASCII;

}  // namespace

Result<std::string> TextField(const nlohmann::ordered_json& object, std::string_view key) {
  if (!object.is_object()) {
    return Fail(
        "json: cannot unmarshal " + std::string(object.type_name()) + " into a token reply record",
        ErrorKind::kParse);
  }
  const nlohmann::ordered_json* found = nullptr;
  // An exact key wins even when its value is null; another spelling of the key is then not tried.
  if (auto exact = object.find(std::string(key)); exact != object.end()) {
    found = &*exact;
  } else {
    // The members keep the reply's order, so with "Access_Token" before "ACCESS_TOKEN" the first
    // one is taken.
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (EqualFoldASCII(it.key(), key)) {
        found = &it.value();
        break;
      }
    }
  }
  if (found == nullptr || found->is_null()) return std::string();
  if (!found->is_string()) {
    return Fail("json: cannot unmarshal " + std::string(found->type_name()) + " into field " +
                    std::string(key) + " of type string",
                ErrorKind::kParse);
  }
  return found->get<std::string>();
}

std::string BasicAuthorization(std::string_view client_id, std::string_view client_secret) {
  // The receiver splits at the first colon, so the id must not contain one. Id "a" with secret "b"
  // encodes "a:b" and gives "Basic YTpi".
  std::string credentials = std::string(client_id) + ":" + std::string(client_secret);
  return "Basic " + platform::EncodeBase64(credentials);
}

}  // namespace zt::sdk::authentication::internal
