// Writing JSON text byte for byte as our files, wire bodies and outputs need it, from
// nlohmann value trees. Not `dump()`: strings escape "<", ">" and "&", U+2028/U+2029 and
// every invalid UTF-8 byte (as \ufffd); doubles take the shortest form that reads back
// exactly; a non-finite number is an error and nothing is written.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {

struct JsonWriteOptions {
  // Both empty: compact, no blank anywhere. Otherwise every member and element starts a
  // new line holding `prefix` and one `indent` per level, and keys are followed by ": ".
  // Empty objects and arrays stay "{}" and "[]". The first line gets no prefix.
  std::string indent = "";
  std::string prefix = "";
  // "<", ">" and "&" inside strings as \u003c, \u003e and \u0026.
  bool escape_html = true;
  // Members of every object in ascending byte order of their keys, whatever the order of
  // the tree (an nlohmann::json tree is already in that order).
  bool sort_keys = false;
  // A line feed after the value, as a stream encoder writes it.
  bool final_newline = false;
};

// Member order: an ordered_json keeps insertion order (records write their fields in
// declared order); an nlohmann::json holds its keys in ascending byte order. Binary values
// are written as standard base64 text. Fails (kGeneric, "json: unsupported value: NaN")
// on a non-finite number or a discarded value.
Result<std::string> WriteJson(const nlohmann::ordered_json& value,
                              const JsonWriteOptions& options = {});
Result<std::string> WriteJson(const nlohmann::json& value, const JsonWriteOptions& options = {});

// Appends `text` as a JSON string literal, quotes included. Never fails: invalid UTF-8
// bytes become \ufffd.
void AppendJsonString(std::string& out, std::string_view text, bool escape_html = true);
std::string QuoteJsonString(std::string_view text, bool escape_html = true);

// A double as JSON writes it: the fewest digits that read back as the same double, no
// ".0" on integral values, an exponent only below 1e-6 or from 1e21 on, without a leading
// zero (1e-7, 1e+21). Fails on NaN and the infinities.
Result<std::string> FormatJsonDouble(double value);

}  // namespace zt::toolkit
