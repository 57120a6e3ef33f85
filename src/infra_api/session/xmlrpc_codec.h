// XML-RPC replies: a method response's value as a JSON tree (structs as objects, arrays,
// texts, numbers, booleans, null for <nil/>; times as RFC 3339 text, base64 as its text),
// or its fault.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/error.h"
#include "toolkit/json_parser.h"

namespace zt::sdk::rest {
class ListingTally;
}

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
// The same without a tree of the value: the document is read in place, and `read` is given
// the returned value as the events of that tree (toolkit/json_parser.h) while the document
// lives. A value that its tree could not hold (a bad number, too deep) is an event error
// with the tree's failure. `read` is not called for a fault or a reply that has no value.
// A listing's document is counted by `tally` as it is made: past the bound, the listing's
// error.
Result<std::optional<XmlRpcFault>> ReadOwnedXmlRpcResponse(
    std::string xml, const std::function<void(toolkit::JsonEvents& value)>& read,
    sdk::rest::ListingTally* tally = nullptr);

}  // namespace zt::infra_api::session
