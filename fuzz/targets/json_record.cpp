// Reading a record from any text and writing it back: what was written reads back into
// the same record, which writes the same text again. Records read after the first of their
// type match their members in one pass; that reads what looking up each field reads.
#include "toolkit/json_record.h"

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "toolkit/json_parser.h"

namespace json_record_target {

using namespace zt::toolkit;

namespace {

struct Child {
  std::string Name;
  std::int32_t Count = 0;
  std::vector<double> Scores;
};

struct Record {
  std::string Text;
  std::int64_t Signed = 0;
  std::uint64_t Unsigned = 0;
  double Ratio = 0;
  bool On = false;
  std::vector<std::string> Words;
  std::map<std::string, std::int16_t> Counts;
  std::optional<Child> Maybe;
  std::vector<Child> Children;
  std::unique_ptr<Child> Owned;
  nlohmann::ordered_json Raw;
  std::string Omitted;
};

void DescribeJson(JsonFields& f, Child& c) {
  f.Field("name", &c.Name).Field("count", &c.Count).Field("scores", &c.Scores);
}

void DescribeJson(JsonFields& f, Record& r) {
  f.Field("text", &r.Text)
      .Field("signed", &r.Signed)
      .Field("unsigned", &r.Unsigned)
      .Field("ratio", &r.Ratio)
      .Field("on", &r.On)
      .Field("words", &r.Words)
      .Field("counts", &r.Counts)
      .Field("maybe", &r.Maybe)
      .Field("children", &r.Children)
      .Field("owned", &r.Owned)
      .Field("raw", &r.Raw)
      .Field("omitted", &r.Omitted, JsonEmpty::kOmit);
}

}  // namespace

ZT_FUZZ_TARGET(json_record) {
  Record record;
  (void)DecodeJson(data, &record);  // a mistyped field fails the read but keeps the others
  auto written = EncodeJson(record);
  if (!written) return;  // an infinite double (from a huge number) cannot be written
  Record again;
  auto reread = DecodeJson(*written, &again);
  ZT_FUZZ_CHECK_MSG(reread.has_value(), *written);
  auto rewritten = EncodeJson(again);
  ZT_FUZZ_CHECK(rewritten.has_value());
  if (rewritten) ZT_FUZZ_CHECK_MSG(*rewritten == *written, *written + " / " + *rewritten);

  auto tree = ParseJson(data);
  if (!tree || !tree->is_object()) return;
  Record matched;
  zt::Status matched_read = DecodeJsonValue(*tree, &matched);
  Record looked_up;
  JsonReader reader(*tree);
  JsonFields fields(reader);  // without the layout: every field looked up by itself
  DescribeJson(fields, looked_up);
  zt::Status looked_up_read = reader.Finish();
  ZT_FUZZ_CHECK(matched_read.has_value() == looked_up_read.has_value());
  if (!matched_read.has_value() && !looked_up_read.has_value()) {
    ZT_FUZZ_CHECK(matched_read.error().message() == looked_up_read.error().message());
  }
  auto matched_text = EncodeJson(matched);
  auto looked_up_text = EncodeJson(looked_up);
  ZT_FUZZ_CHECK(matched_text.has_value() == looked_up_text.has_value());
  if (matched_text && looked_up_text) {
    ZT_FUZZ_CHECK_MSG(*matched_text == *looked_up_text, *matched_text + " / " + *looked_up_text);
  }
}

}  // namespace json_record_target
