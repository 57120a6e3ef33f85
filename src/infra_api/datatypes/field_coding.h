// One field of a record, read or written: plain functions, one per field type, so that
// the generated record code is a list of calls and compiles quickly however many records
// there are. Absent fields and empty lists are left out when written. The generated
// records add the same pair for their own relations (Ref<R>) and lists (std::vector<R>).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infra_api/datatypes/types.h"

namespace zt::infra_api::datatypes {

#define ZT_INFRA_FIELD_CODING(Type)                                                      \
  void DescribeField(toolkit::JsonFields& fields, std::string_view key, Type* value);    \
  void WriteXmlRpcField(XmlRpcWriter& writer, std::string_view key, const Type& value);

ZT_INFRA_FIELD_CODING(std::optional<String>)
ZT_INFRA_FIELD_CODING(std::optional<Int>)
ZT_INFRA_FIELD_CODING(std::optional<Uint>)
ZT_INFRA_FIELD_CODING(std::optional<Bool>)
ZT_INFRA_FIELD_CODING(std::optional<Time>)
ZT_INFRA_FIELD_CODING(std::optional<Float64>)
ZT_INFRA_FIELD_CODING(std::optional<Bytes>)
ZT_INFRA_FIELD_CODING(std::vector<String>)
ZT_INFRA_FIELD_CODING(std::vector<Int>)

#undef ZT_INFRA_FIELD_CODING

}  // namespace zt::infra_api::datatypes

namespace zt::infra_api::datatypes {

// The coders of a record as a relation and as a list; the generated source of the record
// instantiates them, callers only declare them.
template <class R>
void DescribeRelation(toolkit::JsonFields& fields, std::string_view key, Ref<R>* value);
template <class R>
void DescribeList(toolkit::JsonFields& fields, std::string_view key, std::vector<R>* value);
template <class R>
void WriteXmlRpcRelation(XmlRpcWriter& writer, std::string_view key, const Ref<R>& value);
template <class R>
void WriteXmlRpcList(XmlRpcWriter& writer, std::string_view key, const std::vector<R>& value);

}  // namespace zt::infra_api::datatypes
