// XML-RPC replies of the infrastructure API from any bytes: a reply whose value reads into
// a list of virtual guests writes back as XML-RPC that reads into a list that writes the same
// XML-RPC, members kept for an edit included; and the
// value read from the document's events, as the transport reads it, gives the same list or
// the same failure as the reading of its tree.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "infra_api/datatypes/records.h"
#include "infra_api/datatypes/undeclared.h"
#include "infra_api/datatypes/xmlrpc_value.h"
#include "infra_api/session/result.h"
#include "infra_api/session/xmlrpc_codec.h"
#include "toolkit/json_record.h"

namespace infra_xmlrpc_reply_target {

using namespace zt::infra_api;

// The list read from the events, against the tree's reading (a lone value a list of it).
void CheckEventsReading(std::string_view data) {
  std::vector<datatypes::Virtual_Guest> by_events;
  session::ResultSink sink = session::MakeResult(&by_events);
  zt::Status read;
  auto walked = session::ReadOwnedXmlRpcResponse(
      std::string(data),
      [&](zt::toolkit::JsonEvents& events) { read = sink.decode_events(events); });
  nlohmann::ordered_json value;
  auto parsed = session::ParseXmlRpcResponse(data, &value);
  if (!walked || walked->has_value()) {
    ZT_FUZZ_CHECK(walked.has_value() == parsed.has_value());
    return;
  }
  if (!parsed) {
    ZT_FUZZ_CHECK_MSG(!read && read.error().message() == parsed.error().message(),
                      parsed.error().message());
    return;
  }
  std::vector<datatypes::Virtual_Guest> by_tree;
  zt::Status tree_read;
  if (!value.is_null()) {
    if (!value.is_array()) value = nlohmann::ordered_json::array({std::move(value)});
    tree_read = zt::toolkit::DecodeJsonValue(value, &by_tree);
  }
  ZT_FUZZ_CHECK(read.has_value() == tree_read.has_value());
  if (!tree_read) {
    ZT_FUZZ_CHECK_MSG(read.error().message() == tree_read.error().message(),
                      read.error().message() + " / " + tree_read.error().message());
    return;
  }
  ZT_FUZZ_CHECK(zt::toolkit::EncodeJson(by_events).value_or("a") ==
                zt::toolkit::EncodeJson(by_tree).value_or("a"));
}

// The list read as an edit reads it (members without a field kept) and written back reads back
// into a list that writes the very same XML-RPC: kept values keep their kinds and texts.
std::optional<std::string> WrittenKeeping(const std::string& reply) {
  datatypes::KeepUndeclaredMembers keep;
  std::vector<datatypes::Virtual_Guest> guests;
  session::ResultSink sink = session::MakeResult(&guests);
  zt::Status read;
  auto walked = session::ReadOwnedXmlRpcResponse(
      reply, [&](zt::toolkit::JsonEvents& events) { read = sink.decode_events(events); });
  if (!walked || walked->has_value() || !read) return std::nullopt;
  std::string xml;
  datatypes::XmlRpcWriter writer(&xml);
  datatypes::WriteXmlRpcValue(writer, guests);
  if (!writer.Finish()) return std::nullopt;
  return xml;
}

void CheckKeptRoundTrip(std::string_view data) {
  // A lone struct is read as a list of it, which is written one level deeper.
  nlohmann::ordered_json value;
  auto parsed = session::ParseXmlRpcResponse(data, &value);
  if (!parsed || parsed->has_value() || !value.is_array()) return;
  std::optional<std::string> xml = WrittenKeeping(std::string(data));
  if (!xml) return;
  std::optional<std::string> again = WrittenKeeping("<methodResponse><params><param>" + *xml +
                                                    "</param></params></methodResponse>");
  ZT_FUZZ_CHECK_MSG(again.has_value() && *again == *xml, *xml + " / " + again.value_or("unread"));
}

ZT_FUZZ_TARGET(infra_xmlrpc_reply) {
  CheckEventsReading(data);
  CheckKeptRoundTrip(data);
  nlohmann::ordered_json value;
  auto parsed = session::ParseXmlRpcResponse(data, &value);
  if (!parsed || parsed->has_value()) return;
  std::vector<datatypes::Virtual_Guest> guests;
  if (!value.is_array() || !zt::toolkit::DecodeJsonValue(value, &guests)) return;
  std::string xml;
  datatypes::XmlRpcWriter writer(&xml);
  datatypes::WriteXmlRpcValue(writer, guests);
  if (!writer.Finish()) return;  // a text XML cannot carry, or a huge number
  nlohmann::ordered_json again;
  auto reparsed = session::ParseXmlRpcResponse(
      "<methodResponse><params><param>" + xml + "</param></params></methodResponse>", &again);
  ZT_FUZZ_CHECK_MSG(reparsed.has_value() && !reparsed->has_value(), xml);
  std::vector<datatypes::Virtual_Guest> reread;
  ZT_FUZZ_CHECK_MSG(zt::toolkit::DecodeJsonValue(again, &reread).has_value(), xml);
  // Written again, the same text: times go as their instants in UTC, so the list read back
  // may differ from the first in their zones only.
  std::string xml_again;
  datatypes::XmlRpcWriter writer_again(&xml_again);
  datatypes::WriteXmlRpcValue(writer_again, reread);
  ZT_FUZZ_CHECK_MSG(writer_again.Finish().has_value() && xml_again == xml, xml + " / " + xml_again);
}

}  // namespace infra_xmlrpc_reply_target
