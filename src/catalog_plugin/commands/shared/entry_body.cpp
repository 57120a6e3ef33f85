/*
 * Reads the JSON body of a catalog entry from the value of the -c flag, which is either the JSON
 * itself or the name of a file. readEntryBody decides which by the look of the value, and both
 * ways end in ParseObject.
 */
#include "catalog_plugin/commands/shared/entry_body.h"

#include <nlohmann/json.hpp>

#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "platform/files.h"
#include "toolkit/json_parser.h"

namespace zt::catalog_plugin::commands::shared {
namespace {

// Accepts null as well as an object, so callers must be ready for both; arrays, numbers and
// strings give the same error as malformed text.
Result<nlohmann::ordered_json> ParseObject(std::string_view text) {
  auto parsed = toolkit::ParseJson(text);
  if (!parsed || !(parsed->is_object() || parsed->is_null())) {
    return Fail(errors::ErrParseJSON());
  }
  return std::move(*parsed);
}

}  // namespace

cmdline::Flag ParametersFlag() {
  return cmdline::StringFlag("c", i18n::T("Valid JSON object containing catalog-specific "
                                          "configuration parameters, provided "
                                          "either in-line or in a file. For a list of supported "
                                          "configuration parameters, see documentation for the "
                                          "particular catalog entry."));
}

Result<nlohmann::ordered_json> readEntryBody(std::string_view value) {
  // The empty test must come first, since front() and back() need at least one character. In-line
  // text must begin and end with a brace: a leading space before {"a":1} makes it invalid input.
  if (!value.empty() && value.front() == '{' && value.back() == '}') return ParseObject(value);
  // The endings are case-sensitive: "entry.json" is read, "entry.JSON" is refused without touching
  // the disk.
  if (value.ends_with(".json") || value.ends_with(".txt")) {
    auto text = platform::ReadWholeFile(value);
    if (!text) return Fail(errors::ErrReadFile());
    return ParseObject(*text);
  }
  return Fail(errors::ErrInvalidEntryInput());
}

}  // namespace zt::catalog_plugin::commands::shared
