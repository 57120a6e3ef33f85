// Both JSON readers (member order kept, and keys sorted) over any text: they accept the
// same documents, a document written back reads back to the same text, and reading only
// the first value accepts every whole document.
#include <nlohmann/json.hpp>

#include "fuzz_target.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"

namespace json_parse_target {

using namespace zt::toolkit;

ZT_FUZZ_TARGET(json_parse) {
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
