#include "infra_api/session/result.h"

#include <nlohmann/json.hpp>

#include "infra_api/datatypes/record_codec.h"

namespace zt::infra_api::session {

ResultSink MakeRecordResult(const datatypes::RecordInfo& info, void* out) {
  ResultSink result;
  result.decode_json = [&info, out](std::string_view json) {
    return toolkit::DecodeJsonWith(json, {}, [&info, out](toolkit::JsonReader& reader) {
      datatypes::ReadRecord(reader, info, out);
    });
  };
  result.decode_value = [&info, out](const nlohmann::ordered_json& value) {
    return toolkit::DecodeJsonValueWith(value, [&info, out](toolkit::JsonReader& reader) {
      datatypes::ReadRecord(reader, info, out);
    });
  };
  return result;
}

ResultSink MakeRecordListResult(const datatypes::RecordInfo& info, void* out) {
  ResultSink result;
  result.kind = ResultKind::kList;
  result.clear = [&info, out] { info.list_resize(out, 0); };
  result.decode_json = [&info, out](std::string_view json) {
    return toolkit::DecodeJsonWith(json, {}, [&info, out](toolkit::JsonReader& reader) {
      datatypes::ReadRecordList(reader, info, out);
    });
  };
  result.decode_value = [&info, out](const nlohmann::ordered_json& value) {
    return toolkit::DecodeJsonValueWith(value, [&info, out](toolkit::JsonReader& reader) {
      datatypes::ReadRecordList(reader, info, out);
    });
  };
  return result;
}

}  // namespace zt::infra_api::session
