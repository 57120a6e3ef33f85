// The definitions of the record coders of field_coding.h, for the generated record sources
// that instantiate them.
#pragma once

#include "infra_api/datatypes/field_coding.h"
#include "infra_api/datatypes/xmlrpc_value.h"

namespace zt::infra_api::datatypes {

template <class R>
void DescribeRelation(toolkit::JsonFields& fields, std::string_view key, Ref<R>* value) {
  fields.Field(key, value, toolkit::JsonEmpty::kOmit);
}
template <class R>
void DescribeList(toolkit::JsonFields& fields, std::string_view key, std::vector<R>* value) {
  fields.Field(key, value, toolkit::JsonEmpty::kOmit);
}
template <class R>
void WriteXmlRpcRelation(XmlRpcWriter& writer, std::string_view key, const Ref<R>& value) {
  WriteXmlRpcMember(writer, key, value);
}
template <class R>
void WriteXmlRpcList(XmlRpcWriter& writer, std::string_view key, const std::vector<R>& value) {
  WriteXmlRpcMember(writer, key, value);
}

}  // namespace zt::infra_api::datatypes
