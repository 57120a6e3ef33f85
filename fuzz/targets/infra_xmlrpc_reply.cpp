// XML-RPC replies of the infrastructure API from any bytes: a reply whose value reads into
// a list of virtual guests writes back as XML-RPC that reads into the same list.
#include <nlohmann/json.hpp>

#include "fuzz_target.h"
#include "infra_api/datatypes/records.h"
#include "infra_api/datatypes/xmlrpc_value.h"
#include "infra_api/session/xmlrpc_codec.h"
#include "toolkit/json_record.h"

namespace infra_xmlrpc_reply_target {

using namespace zt::infra_api;

ZT_FUZZ_TARGET(infra_xmlrpc_reply) {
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
  ZT_FUZZ_CHECK_MSG(zt::toolkit::EncodeJson(reread).value_or("a") ==
                        zt::toolkit::EncodeJson(guests).value_or("b"),
                    xml);
}

}  // namespace infra_xmlrpc_reply_target
