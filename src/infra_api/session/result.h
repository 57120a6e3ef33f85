// The result of an API call as the transports fill it: a kind that picks the decoding
// rule, and the decoders of the caller's value. Made by MakeResult from a pointer to a
// fresh value of the method's result type.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/record_info.h"
#include "infra_api/datatypes/types.h"
#include "sdk/rest/listing_bound.h"
#include "toolkit/json_record.h"

namespace zt::infra_api::session {

enum class ResultKind { kText, kBytes, kBool, kUnsigned, kVoid, kList, kOther };

struct ResultSink {
  ResultKind kind = ResultKind::kOther;
  std::string* text = nullptr;              // kText
  datatypes::Bytes* bytes = nullptr;        // kBytes
  bool* boolean = nullptr;                  // kBool
  std::uint64_t* unsigned_value = nullptr;  // kUnsigned
  // JSON text into the value (kList, kOther), by the record rules.
  std::function<Status(std::string_view json)> decode_json;
  // A reply's value given as events into the value (every kind but kVoid): XML-RPC replies.
  // A list takes a value that is no array as a list of that one value, and null as none.
  std::function<Status(toolkit::JsonEvents& value)> decode_events;
  // Empties a list (kList).
  std::function<void()> clear;
  // A listing of records: what it holds, its reply's text and what the reading made, counted
  // against the bound of one listing (sdk/rest/listing_bound.h) as it goes, which also bounds
  // its reply. Other results keep the bound of a reply.
  std::shared_ptr<sdk::rest::ListingTally> tally;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// A result's value made, moved and dropped without its type: records are read into a fresh
// value, which replaces the caller's only once the whole reply has been read.
struct FreshValue {
  void* (*make)();
  void (*take)(void* to, void* from);
  void (*drop)(void* value);
};
template <class T>
const FreshValue& FreshValueOf() {
  static constexpr FreshValue kFresh = {
      +[]() -> void* { return new T(); },
      +[](void* to, void* from) { *static_cast<T*>(to) = std::move(*static_cast<T*>(from)); },
      +[](void* value) { delete static_cast<T*>(value); }};
  return kFresh;
}

// Results that are records or lists of records decode through the record's table straight
// from the reply's events, without a tree of it, so that no operation adds a decoder of its
// own.
ResultSink MakeRecordResult(const datatypes::RecordInfo& info, void* out, const FreshValue& fresh);
ResultSink MakeRecordListResult(const datatypes::RecordInfo& info, void* out,
                                const FreshValue& fresh);
// The events of a plain result's value (a text, a number, a list of them: small) read as its
// tree by `decode`, a list kind taking a lone value as a list of it.
std::function<Status(toolkit::JsonEvents&)> PlainEventsDecoder(
    ResultKind kind, std::function<void()> clear,
    std::function<Status(const nlohmann::ordered_json&)> decode);

template <class T>
struct IsRecordList : std::false_type {};
template <class T>
struct IsRecordList<std::vector<T>> : std::bool_constant<datatypes::DescribedRecord<T>> {};

template <class T>
ResultSink MakePlainResult(T* out);

// The plain rules stay in a branch of their own: a record's result would otherwise
// instantiate the JSON decoders of the record that it never uses, at great compile cost
// over the hundreds of result types.
template <class T>
ResultSink MakeResult(T* out) {
  if constexpr (datatypes::DescribedRecord<T>) {
    return MakeRecordResult(T::kInfo, out, FreshValueOf<T>());
  } else if constexpr (IsRecordList<T>::value) {
    return MakeRecordListResult(T::value_type::kInfo, out, FreshValueOf<T>());
  } else {
    return MakePlainResult(out);
  }
}

template <class T>
ResultSink MakePlainResult(T* out) {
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
    result.decode_events =
        PlainEventsDecoder(result.kind, result.clear, [out](const nlohmann::ordered_json& value) {
          return toolkit::DecodeJsonValue(value, out);
        });
  }
  return result;
}

}  // namespace zt::infra_api::session
