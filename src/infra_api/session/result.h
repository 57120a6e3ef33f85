// The result of an API call as the transports fill it: a kind that picks the decoding
// rule, and the decoders of the caller's value. Made by MakeResult from a pointer to a
// fresh value of the method's result type.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "infra_api/datatypes/record_info.h"
#include "infra_api/datatypes/types.h"
#include "toolkit/json_record.h"

namespace zt::infra_api::session {

enum class ResultKind { kText, kBytes, kBool, kUnsigned, kVoid, kList, kOther };

struct ResultSink {
  ResultKind kind = ResultKind::kOther;
  std::string* text = nullptr;            // kText
  datatypes::Bytes* bytes = nullptr;      // kBytes
  bool* boolean = nullptr;                // kBool
  std::uint64_t* unsigned_value = nullptr;  // kUnsigned
  // JSON text into the value (kList, kOther), by the record rules.
  std::function<Status(std::string_view json)> decode_json;
  // A parsed value into the value (every kind but kVoid): XML-RPC replies.
  std::function<Status(const nlohmann::ordered_json& value)> decode_value;
  // Empties a list (kList).
  std::function<void()> clear;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Results that are records or lists of records decode through the record's table, so
// that no operation adds a decoder of its own.
ResultSink MakeRecordResult(const datatypes::RecordInfo& info, void* out);
ResultSink MakeRecordListResult(const datatypes::RecordInfo& info, void* out);

template <class T>
ResultSink MakeResult(T* out) {
  if constexpr (datatypes::DescribedRecord<T>) {
    return MakeRecordResult(T::kInfo, out);
  } else if constexpr (IsVector<T>::value) {
    if constexpr (datatypes::DescribedRecord<typename T::value_type>) {
      return MakeRecordListResult(T::value_type::kInfo, out);
    }
  }
  ResultSink result;
  if constexpr (std::is_same_v<T, std::string>) {
    result.kind = ResultKind::kText;
    result.text = out;
  } else if constexpr (std::is_same_v<T, datatypes::Bytes>) {
    result.kind = ResultKind::kBytes;
    result.bytes = out;
  } else if constexpr (std::is_same_v<T, bool>) {
    result.kind = ResultKind::kBool;
    result.boolean = out;
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    result.kind = ResultKind::kUnsigned;
    result.unsigned_value = out;
  } else if constexpr (std::is_same_v<T, datatypes::Void>) {
    result.kind = ResultKind::kVoid;
    return result;
  } else if constexpr (IsVector<T>::value) {
    result.kind = ResultKind::kList;
    result.clear = [out] { out->clear(); };
  }
  if constexpr (!std::is_same_v<T, datatypes::Void>) {
    result.decode_json = [out](std::string_view json) { return toolkit::DecodeJson(json, out); };
    result.decode_value = [out](const nlohmann::ordered_json& value) {
      return toolkit::DecodeJsonValue(value, out);
    };
  }
  return result;
}

}  // namespace zt::infra_api::session
