// Infrastructure records read from any bytes straight from the parser's events, against the
// reading of the text's tree: the same failure, or records that write the same JSON (a
// malformed text fails with the same error, whatever either half read), kept members too.
#include <memory>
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
  ZT_FUZZ_CHECK(written_tree.has_value() == written_events.has_value());
  if (written_tree && written_events) {
    ZT_FUZZ_CHECK_MSG(*written_tree == *written_events, *written_tree + " / " + *written_events);
    // A record's copy holds what it holds: its members' stores copied whole.
    T copy = events;
    auto written_copy = zt::toolkit::EncodeJson(copy);
    ZT_FUZZ_CHECK(written_copy.has_value() && *written_copy == *written_events);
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
