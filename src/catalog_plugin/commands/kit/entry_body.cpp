/*
 * Reads a JSON object from a command-line value or from the file it names, mapping each kind of
 * failure to its own error.
 */
#include "catalog_plugin/commands/kit/entry_body.h"

#include <nlohmann/json.hpp>

#include "catalog_plugin/errors/errors.h"
#include "platform/files.h"
#include "toolkit/json_parser.h"

namespace zt::catalog_plugin::commands::kit {
namespace {

Result<nlohmann::ordered_json> ParseObject(std::string_view text) {
  auto parsed = toolkit::ParseJson(text);
  if (!parsed || !(parsed->is_object() || parsed->is_null())) {
    return Fail(errors::ErrParseJSON());
  }
  return std::move(*parsed);
}

}  // namespace

Result<nlohmann::ordered_json> readEntryBody(std::string_view value) {
  // The braces are tested before the file suffix, and on the raw value: a leading space before '{'
  // means it is not taken as in-line JSON.
  if (!value.empty() && value.front() == '{' && value.back() == '}') return ParseObject(value);
  if (value.ends_with(".json") || value.ends_with(".txt")) {
    auto text = platform::ReadWholeFile(value);
    if (!text) return Fail(errors::ErrReadFile());
    return ParseObject(*text);
  }
  return Fail(errors::ErrInvalidEntryInput());
}

}  // namespace zt::catalog_plugin::commands::kit
