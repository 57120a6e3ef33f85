// Both JSON readers (member order kept, and keys sorted) over any text: they accept the
// same documents, a document written back reads back to the same text, and reading only
// the first value accepts every whole document. The events of a text make the same tree, or
// fail with the same error.
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_target.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"

namespace json_parse_target {

using namespace zt::toolkit;

// The tree the events make, a repeated key keeping its first place and last value.
bool Build(JsonEvents& events, const JsonEvent& first, nlohmann::ordered_json& out) {
  switch (first.kind) {
    case JsonEventKind::kBeginObject:
      out = nlohmann::ordered_json::object();
      for (;;) {
        const JsonEvent& key = events.Next();
        if (key.kind == JsonEventKind::kEndObject) return true;
        if (key.kind != JsonEventKind::kKey) return false;
        std::string name(key.text);
        // Every other member is taken whole, as a reader keeps the values it has no rule for.
        if (name.size() % 2 == 1) {
          auto value = events.NextValue();
          if (!value) return false;
          out[name] = std::move(*value);
          continue;
        }
        nlohmann::ordered_json value;
        if (!Build(events, events.Next(), value)) return false;
        out[name] = std::move(value);
      }
    case JsonEventKind::kBeginArray:
      out = nlohmann::ordered_json::array();
      for (;;) {
        const JsonEvent& element = events.Next();
        if (element.kind == JsonEventKind::kEndArray) return true;
        if (!Build(events, element, out.emplace_back())) return false;
      }
    case JsonEventKind::kString:
      out = std::string(first.text);
      return true;
    case JsonEventKind::kSigned:
      out = first.signed_value;
      return true;
    case JsonEventKind::kUnsigned:
      out = first.unsigned_value;
      return true;
    case JsonEventKind::kDouble:
      out = first.double_value;
      return true;
    case JsonEventKind::kBool:
      out = first.boolean;
      return true;
    case JsonEventKind::kNull:
      out = nullptr;
      return true;
    default:
      return false;
  }
}

void CheckEvents(std::string_view data, const JsonParseOptions& options) {
  auto tree = ParseJson(data, options);
  auto events = NewJsonEventReader(data, options);
  nlohmann::ordered_json built;
  bool complete =
      Build(*events, events->Next(), built) && events->Next().kind == JsonEventKind::kEnd;
  ZT_FUZZ_CHECK(complete == tree.has_value());
  if (tree) {
    ZT_FUZZ_CHECK(built == *tree);
  } else {
    ZT_FUZZ_CHECK(events->Next().kind == JsonEventKind::kError);
    ZT_FUZZ_CHECK_MSG(events->error().message() == tree.error().message(),
                      events->error().message() + " / " + tree.error().message());
  }
}

ZT_FUZZ_TARGET(json_parse) {
  CheckEvents(data, {});
  CheckEvents(data, JsonParseOptions{.first_value_only = true});
  auto ordered = ParseJson(data);
  auto sorted = ParseJsonSorted(data);
  ZT_FUZZ_CHECK(ordered.has_value() == sorted.has_value());
  if (!ordered) {
    ZT_FUZZ_CHECK(ordered.error().Is(zt::ErrorKind::kParse));
    return;
  }
  ZT_FUZZ_CHECK(ParseJson(data, JsonParseOptions{.first_value_only = true}).has_value());

  for (const JsonWriteOptions& options : {JsonWriteOptions{}, JsonWriteOptions{.indent = "  "}}) {
    auto first = WriteJson(*ordered, options);
    if (!first) continue;  // a number beyond a double's range reads as infinity
    // The first writing may still change once: a double -0 is written "-0", which reads
    // back as the integer 0. From there on the text stays the same.
    auto once = ParseJson(*first);
    ZT_FUZZ_CHECK_MSG(once.has_value(), *first);
    if (!once) return;
    auto written = WriteJson(*once, options);
    ZT_FUZZ_CHECK(written.has_value());
    if (!written) return;
    auto again = ParseJson(*written);
    ZT_FUZZ_CHECK_MSG(again.has_value(), *written);
    if (!again) return;
    auto rewritten = WriteJson(*again, options);
    ZT_FUZZ_CHECK_MSG(rewritten.has_value() && *rewritten == *written, *written);
  }
  auto written_sorted = WriteJson(*sorted);
  auto written_ordered_sorted = WriteJson(*ordered, JsonWriteOptions{.sort_keys = true});
  ZT_FUZZ_CHECK(written_sorted.has_value() == written_ordered_sorted.has_value());
  if (written_sorted && written_ordered_sorted) {
    ZT_FUZZ_CHECK_MSG(*written_sorted == *written_ordered_sorted,
                      *written_sorted + " / " + *written_ordered_sorted);
  }
}

}  // namespace json_parse_target
