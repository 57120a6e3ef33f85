// XML-RPC replies: a method response's value as a JSON tree (structs as objects, arrays,
// texts, numbers, booleans, null for <nil/>; times as RFC 3339 text, base64 as its text),
// or its fault.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::infra_api::session {

struct XmlRpcFault {
  std::optional<std::string> code;  // set when the fault code is text
  std::string message;
};

// Values nested deeper than this are refused.
inline constexpr int kMaxXmlRpcDepth = 512;

// Parses a methodResponse into *value (the returned params value), or returns its fault.
Result<std::optional<XmlRpcFault>> ParseXmlRpcResponse(std::string_view xml,
                                                       nlohmann::ordered_json* value);
// The same over a text it takes: the document is read in place and freed with the text
// before returning, so a large reply is not held a second time beside its tree.
Result<std::optional<XmlRpcFault>> ParseOwnedXmlRpcResponse(std::string xml,
                                                            nlohmann::ordered_json* value);

}  // namespace zt::infra_api::session
