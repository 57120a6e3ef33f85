/*
 * Builds the decoders through which a transport fills the caller's result. For records and lists
 * of records, both the JSON text and the event decoder end in the same record reader, which works
 * on a fresh value that replaces the caller's only on success. Plain results take their events as
 * one small tree, handed to the `decode` given.
 */
#include "infra_api/session/result.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "infra_api/datatypes/record_codec.h"

namespace zt::infra_api::session {
namespace {

// Reads into a fresh value by `read` and moves it into *out when the read succeeded: a reply
// that fails, malformed or of the wrong kinds, leaves the caller's value as it was.
template <class Read>
Status IntoFresh(const FreshValue& fresh, void* out, Read&& read) {
  // The deleter runs on both paths: after take() it destroys the moved-from value, after a failure
  // the half-read one.
  std::unique_ptr<void, void (*)(void*)> value(fresh.make(), fresh.drop);
  Status status = read(value.get());
  if (status) fresh.take(out, value.get());
  return status;
}

}  // namespace

ResultSink MakeRecordResult(const datatypes::RecordInfo& info, void* out, const FreshValue& fresh) {
  ResultSink result;
  // `info`, `fresh` and `out` are captured by reference or pointer, so they must outlive the sink;
  // MakeResult passes static tables for the first two.
  result.decode_json = [&info, out, &fresh](std::string_view json) {
    return IntoFresh(fresh, out, [&](void* value) {
      std::unique_ptr<toolkit::JsonEvents> events = toolkit::NewJsonEventReader(json);
      return datatypes::ReadRecordEvents(*events, info, value);
    });
  };
  result.decode_events = [&info, out, &fresh](toolkit::JsonEvents& events) {
    return IntoFresh(fresh, out,
                     [&](void* value) { return datatypes::ReadRecordEvents(events, info, value); });
  };
  return result;
}

ResultSink MakeRecordListResult(const datatypes::RecordInfo& info, void* out,
                                const FreshValue& fresh) {
  ResultSink result;
  result.kind = ResultKind::kList;
  result.clear = [&info, out] { info.list_resize(out, 0); };
  result.tally = std::make_shared<sdk::rest::ListingTally>(sdk::rest::kMaxListingBytes);
  // The decoders hold a bare pointer, so result.tally must keep the tally alive for as long as
  // they may run.
  sdk::rest::ListingTally* tally = result.tally.get();
  result.decode_json = [&info, out, &fresh, tally](std::string_view json) {
    return IntoFresh(fresh, out, [&](void* value) {
      std::unique_ptr<toolkit::JsonEvents> events = toolkit::NewJsonEventReader(json);
      return datatypes::ReadRecordListEvents(*events, info, value, false, tally);
    });
  };
  result.decode_events = [&info, out, &fresh, tally](toolkit::JsonEvents& events) {
    return IntoFresh(fresh, out, [&](void* value) {
      return datatypes::ReadRecordListEvents(events, info, value, /*lone_is_list=*/true, tally);
    });
  };
  return result;
}

std::function<Status(toolkit::JsonEvents&)> PlainEventsDecoder(
    ResultKind kind, std::function<void()> clear,
    std::function<Status(const nlohmann::ordered_json&)> decode) {
  return [kind, clear = std::move(clear), decode = std::move(decode)](toolkit::JsonEvents& events) {
    Result<nlohmann::ordered_json> value = events.NextValue();
    if (!value) return Status(std::unexpected(value.error()));
    // For a list, a lone 5 becomes [5], while null empties the caller's list through `clear`
    // without calling `decode`. Other kinds pass null on to `decode`.
    if (kind == ResultKind::kList && !value->is_array()) {
      if (value->is_null()) {
        clear();
        return Status();
      }
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      list.push_back(std::move(*value));
      *value = std::move(list);
    }
    return decode(*value);
  };
}

}  // namespace zt::infra_api::session
