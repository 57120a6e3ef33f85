/*
 * Defines the JSON and XML-RPC coders declared in field_coding.h, one pair for each listed field
 * type, by forwarding to JsonFields and WriteXmlRpcMember.
 */
#include "infra_api/datatypes/field_coding.h"

#include "infra_api/datatypes/xmlrpc_value.h"

namespace zt::infra_api::datatypes {

// The header undefines its declaring macro of the same name, so the name is free here for one that
// adds the bodies.
#define ZT_INFRA_FIELD_CODING(Type)                                                      \
  void DescribeField(toolkit::JsonFields& fields, std::string_view key, Type* value) {   \
    fields.Field(key, value, toolkit::JsonEmpty::kOmit);                                 \
  }                                                                                      \
  void WriteXmlRpcField(XmlRpcWriter& writer, std::string_view key, const Type& value) { \
    WriteXmlRpcMember(writer, key, value);                                               \
  }

// Keep this list equal to the header's: a type declared there but missing here fails to link once
// it is used.
ZT_INFRA_FIELD_CODING(std::optional<String>)
ZT_INFRA_FIELD_CODING(std::optional<Int>)
ZT_INFRA_FIELD_CODING(std::optional<Uint>)
ZT_INFRA_FIELD_CODING(std::optional<Bool>)
ZT_INFRA_FIELD_CODING(std::optional<Time>)
ZT_INFRA_FIELD_CODING(std::optional<Float64>)
ZT_INFRA_FIELD_CODING(std::optional<Bytes>)
ZT_INFRA_FIELD_CODING(std::vector<String>)
ZT_INFRA_FIELD_CODING(std::vector<Int>)

}  // namespace zt::infra_api::datatypes
