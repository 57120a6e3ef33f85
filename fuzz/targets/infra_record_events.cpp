// Infrastructure records read from any bytes straight from the parser's events, against the
// reading of the text's tree: the same failure, or records that write the same JSON (a
// malformed text fails with the same error, whatever either half read); kept members the
// same values, as the text spelt them, and written back they read back unchanged.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/records.h"
#include "infra_api/datatypes/undeclared.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"

namespace infra_record_events_target {

using namespace zt::infra_api::datatypes;

// The text read from its events and written again; nullopt when either fails.
template <class T>
std::optional<std::string> ReadAndWrite(std::string_view text) {
  T value;
  std::unique_ptr<zt::toolkit::JsonEvents> events = zt::toolkit::NewJsonEventReader(text);
  zt::Status read;
  if constexpr (DescribedRecord<T>) {
    read = ReadRecordEvents(*events, T::kInfo, &value);
  } else {
    read = ReadRecordListEvents(*events, T::value_type::kInfo, &value);
  }
  if (!read) return std::nullopt;
  auto written = zt::toolkit::EncodeJson(value);
  if (!written) return std::nullopt;
  return *written;
}

template <class T>
void CheckSameReading(std::string_view data) {
  T tree, events;
  zt::Status by_tree = zt::toolkit::DecodeJson(data, &tree);
  std::unique_ptr<zt::toolkit::JsonEvents> source = zt::toolkit::NewJsonEventReader(data);
  zt::Status by_events;
  if constexpr (DescribedRecord<T>) {
    by_events = ReadRecordEvents(*source, T::kInfo, &events);
  } else {
    by_events = ReadRecordListEvents(*source, T::value_type::kInfo, &events);
  }
  ZT_FUZZ_CHECK(by_tree.has_value() == by_events.has_value());
  if (!by_tree) {
    ZT_FUZZ_CHECK_MSG(by_tree.error().message() == by_events.error().message(),
                      by_tree.error().message() + " / " + by_events.error().message());
    if (by_tree.error().Detail<zt::toolkit::JsonSyntaxError>() != nullptr) return;
  }
  auto written_tree = zt::toolkit::EncodeJson(tree);
  auto written_events = zt::toolkit::EncodeJson(events);
  if (!KeepingUndeclaredMembers()) {
    ZT_FUZZ_CHECK(written_tree.has_value() == written_events.has_value());
  } else if (written_tree) {
    // The events keep an undeclared member as its text, which the tree has lost: a number
    // beyond a double only the tree cannot write.
    ZT_FUZZ_CHECK_MSG(written_events.has_value(), *written_tree);
  }
  if (written_tree && written_events) {
    if (!KeepingUndeclaredMembers()) {
      ZT_FUZZ_CHECK_MSG(*written_tree == *written_events, *written_tree + " / " + *written_events);
    } else {
      // The same values, spelt as the text spelt them.
      auto values_tree = zt::toolkit::ParseJson(*written_tree);
      auto values_events = zt::toolkit::ParseJson(*written_events);
      ZT_FUZZ_CHECK_MSG(values_tree && values_events && *values_tree == *values_events,
                        *written_tree + " / " + *written_events);
    }
    // A record's copy holds what it holds: its members' stores copied whole.
    T copy = events;
    auto written_copy = zt::toolkit::EncodeJson(copy);
    ZT_FUZZ_CHECK(written_copy.has_value() && *written_copy == *written_events);
  }
  if (KeepingUndeclaredMembers() && by_events && written_events) {
    // What an edit sends back reads back into a record of the same values, and from there
    // the text stays as it is, kept members and all.
    std::optional<std::string> again = ReadAndWrite<T>(*written_events);
    ZT_FUZZ_CHECK_MSG(again.has_value(), *written_events);
    if (!again) return;
    auto values_sent = zt::toolkit::ParseJson(*written_events);
    auto values_again = zt::toolkit::ParseJson(*again);
    ZT_FUZZ_CHECK_MSG(values_sent && values_again && *values_sent == *values_again,
                      *written_events + " / " + *again);
    std::optional<std::string> third = ReadAndWrite<T>(*again);
    ZT_FUZZ_CHECK_MSG(third.has_value() && *third == *again, *again + " / " + third.value_or("-"));
  }
}

ZT_FUZZ_TARGET(infra_record_events) {
  CheckSameReading<Virtual_Guest>(data);
  CheckSameReading<std::vector<Network_Storage>>(data);
  KeepUndeclaredMembers keep;
  CheckSameReading<Virtual_Guest>(data);
  CheckSameReading<std::vector<Container_Product_Order_Virtual_Guest>>(data);
}

}  // namespace infra_record_events_target
