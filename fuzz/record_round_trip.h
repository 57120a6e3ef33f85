// The property of every reply record: one that reads from the input writes a text that
// reads back to a record writing the very same text.
#pragma once

#include <string_view>

#include "fuzz_target.h"
#include "toolkit/json_record.h"

namespace zt::fuzz {

// With `must_write` false a record that cannot be written (a number that is not finite)
// is let go instead of failing the check.
template <class T>
void CheckRecordRoundTrip(std::string_view data, bool must_write = true) {
  T record{};
  if (!toolkit::DecodeJson(data, &record).has_value()) return;
  auto text = toolkit::EncodeJson(record);
  if (!must_write && !text) return;
  ZT_FUZZ_CHECK(text.has_value());
  T back{};
  ZT_FUZZ_CHECK_MSG(toolkit::DecodeJson(*text, &back).has_value(), *text);
  auto again = toolkit::EncodeJson(back);
  ZT_FUZZ_CHECK_MSG(again.has_value() && *again == *text, *text);
}

}  // namespace zt::fuzz
