// The event reader of JSON text (internal to the toolkit): NewJsonEventReader's events, and
// those of a list element that the tree parser hands over as events.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/error.h"
#include "toolkit/json_lexer.h"
#include "toolkit/json_parser.h"

namespace zt::toolkit::json_internal {

// Events straight from the lexer, checked in the order the tree parser checks the text.
class EventReader final : public JsonEvents, Lexer {
 public:
  EventReader(std::string_view text, const JsonParseOptions& options)
      : Lexer(text), first_value_only_(options.first_value_only) {
    SkipSpace();
  }
  // The one value at `at` of a text, nested `depth` levels deep in it.
  EventReader(const char* begin, const char* at, const char* end, std::size_t depth)
      : Lexer(begin, at, end), first_value_only_(true), base_depth_(depth) {}

  // Reads the events left, up to the end of the value; false when it is malformed.
  bool Drain();
  const char* position() const { return p_; }

  const JsonEvent& Next() override;
  Result<nlohmann::ordered_json> NextValue() override;
  Error error() const override { return error_.value_or(Error("json: no error")); }
  Result<nlohmann::ordered_json> RestOfValue() override;
  bool GivesText() const override { return true; }
  JsonNotation notation() const override { return JsonNotation::kJson; }
  Result<JsonValueText> NextValueText(nlohmann::ordered_json* tree) override;
  Result<std::string_view> RestOfValueText() override;

 private:
  enum class State : unsigned char { kValue, kKey, kCloseEmpty, kAfterValue };

  Status Step();
  Status Key();
  // A value is due at p_.
  Status Value();
  // A value is complete: a separator, a close or the end of the document follows.
  Status AfterValue();

  bool first_value_only_;
  const char* array_begin_ = nullptr;  // the '[' or '{' of the last kBeginArray or kBeginObject
  std::size_t base_depth_ = 0;
  State state_ = State::kValue;
  bool close_object_ = false;
  bool done_ = false;
  // The containers open, innermost last, by their brackets: held in the text's own room while
  // they are few, as a list element read from its events has its own reader.
  std::string open_;
  JsonEvent event_;
  std::string scratch_;
  std::optional<Error> error_;
};

}  // namespace zt::toolkit::json_internal
