// The one codec of the infrastructure API records: reads JSON and writes JSON and XML-RPC
// by a record's table (record_info.h). The rules are those of toolkit/json_record.h: a key
// matches its field exactly or else in any letter case, the last match wins, a value of
// the wrong type fails the read at the end naming the first such field, null makes a field
// absent, and an array (empty too) makes a list present; absent fields and empty lists are
// left out when written, except the lists marked always. Members that no field matches are
// ignored, or, read under KeepUndeclaredMembers (undeclared.h), kept with the record
// (types.h: UndeclaredMembers) and written after its fields in the order received, as the
// text they came in where they came in the notation written. The two templates below let
// toolkit::DecodeJson, EncodeJson and the XML-RPC writer take any generated record; each is one
// call into the codec. A record's header (records/<Name>.h) holds its plain struct only, so a
// source that reads or writes records includes this header itself: toolkit::DecodeJson finds a
// record's DescribeJson here.
#pragma once

#include "infra_api/datatypes/record_info.h"
#include "infra_api/datatypes/types.h"
#include "toolkit/json_record.h"

namespace zt::sdk::rest {
class ListingTally;
}

namespace zt::infra_api::datatypes {

class XmlRpcWriter;

// Entity, the root of every record, has no fields of its own. Declared here with the
// templates below, never apart: a record would otherwise match these through its base and
// read or write nothing.
void DescribeJson(toolkit::JsonFields& fields, Entity& record);
void WriteXmlRpcMembers(XmlRpcWriter& writer, const Entity& record);

// A relation as a JSON value: null or its record.
template <class T>
bool ReadJsonValue(toolkit::JsonReader& reader, Ref<T>* out) {
  if (reader.IsNull()) {
    out->reset();
    return true;
  }
  bool had = out->has_value();
  bool ok = ReadJsonValue(reader, &out->emplace());
  if (!ok && !had) out->reset();
  return ok;
}
template <class T>
void WriteJsonValue(toolkit::JsonBuilder& builder, const Ref<T>& value) {
  if (value) {
    WriteJsonValue(builder, *value);
  } else {
    builder.Null();
  }
}
template <class T>
bool IsJsonEmpty(const Ref<T>& value) {
  return !value;
}

// A member held behind one pointer as a JSON value: as its std::optional.
template <class T>
bool ReadJsonValue(toolkit::JsonReader& reader, Optional<T>* out) {
  if (reader.IsNull()) {
    out->reset();
    return true;
  }
  bool had = out->has_value();
  if (!had) out->emplace();
  using toolkit::ReadJsonValue;
  bool ok = ReadJsonValue(reader, &**out);
  if (!ok && !had) out->reset();
  return ok;
}
template <class T>
void WriteJsonValue(toolkit::JsonBuilder& builder, const Optional<T>& value) {
  if (value) {
    using toolkit::WriteJsonValue;
    WriteJsonValue(builder, *value);
  } else {
    builder.Null();
  }
}
template <class T>
bool IsJsonEmpty(const Optional<T>& value) {
  return !value;
}
// A list field as a JSON value: as its std::vector.
template <class T>
bool ReadJsonValue(toolkit::JsonReader& reader, List<T>* out) {
  using toolkit::ReadJsonValue;
  return ReadJsonValue(reader, &out->items());
}
template <class T>
void WriteJsonValue(toolkit::JsonBuilder& builder, const List<T>& value) {
  using toolkit::WriteJsonValue;
  WriteJsonValue(builder, value.items());
}
template <class T>
bool IsJsonEmpty(const List<T>& value) {
  return value.empty();
}

// The fields of an object into *record (reading) or out of it (writing, into an object).
void ReadRecordFields(toolkit::JsonReader& reader, const RecordInfo& info, void* record);
void WriteRecordFields(toolkit::JsonBuilder& builder, const RecordInfo& info, const void* record);
// A whole value: null leaves the record as it is, anything but an object fails.
bool ReadRecord(toolkit::JsonReader& reader, const RecordInfo& info, void* record);
// A std::vector of the record: null empties it, anything but an array fails.
bool ReadRecordList(toolkit::JsonReader& reader, const RecordInfo& info, void* list);
void WriteRecordList(toolkit::JsonBuilder& builder, const RecordInfo& info, const void* list);
// The same reading straight from a document's events (toolkit/json_parser.h), without a tree
// of it: the whole document is one record, or one std::vector of it, where `lone_is_list`
// makes a value that is no array (null aside) a list of that one value. The events are read
// to their end; a malformed document fails with its own error, before any type failure. The
// value read into should be fresh: a key received twice is read once, its last time, and
// where several spellings of a field's key come, the one whose first place is last wins,
// as in the document's tree.
Status ReadRecordEvents(toolkit::JsonEvents& events, const RecordInfo& info, void* record);
// A listing's records, lists of records and list items within them included, are counted
// by `tally` as each is made: past its bound the reading stops with the listing's error.
Status ReadRecordListEvents(toolkit::JsonEvents& events, const RecordInfo& info, void* list,
                            bool lone_is_list = false, sdk::rest::ListingTally* tally = nullptr);
// The members of a record's XML-RPC struct.
void WriteXmlRpcRecordMembers(XmlRpcWriter& writer, const RecordInfo& info, const void* record);

template <DescribedRecord R>
void DescribeJson(toolkit::JsonFields& fields, R& record) {
  if (fields.reading()) {
    ReadRecordFields(*fields.reader(), R::kInfo, &record);
  } else {
    WriteRecordFields(*fields.builder(), R::kInfo, &record);
  }
}

template <DescribedRecord R>
void WriteXmlRpcMembers(XmlRpcWriter& writer, const R& record) {
  WriteXmlRpcRecordMembers(writer, R::kInfo, &record);
}

}  // namespace zt::infra_api::datatypes
