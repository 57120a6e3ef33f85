// Questions on the console. A Prompt holds one question; Resolve asks it, re-asks after a
// bad answer (unless no_loop) and stores the answer into the caller's variable, whose
// current value is the default.
//
//   int count = 3;
//   auto status = ui.Prompt("How many?").Resolve(&count);  // "How many? (3)> "
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/terminal/input.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {

// The input errors; Error values that carry InputErrorDetail, told apart with AsInputError.
enum class InputError { kEmpty, kNotNumber, kNotFloat, kNotYesNo, kOutOfRange };

struct InputErrorDetail : ErrorDetail {
  explicit InputErrorDetail(InputError e) : error(e) {}
  InputError error;
};

// "input is empty", "input is not a number", "input is not a floating point number",
// "input must be 'y', 'n', 'yes' or 'no'", "input is out of range".
Error MakeInputError(InputError error);
Error EmptyInputError();
Error NotNumberInputError();
Error NotFloatInputError();
Error NotYesNoInputError();
Error OutOfRangeInputError();
std::optional<InputError> AsInputError(const Error& error);

// What a hidden question asks for: a prompt that cannot be set up names it.
enum class Secret { kPassword, kOneTimeCode, kAPIKeyOrPassword };

// A hidden answer that cannot be read at all, because the prompt could not be set up (the
// terminal's mode could not be read, its echo not turned off, or the watch on the interrupts
// not made): the question is not shown, the echo is as it was found, and the error says so
// in the user's language, naming what was asked for, with the system's reason: "The password
// prompt could not be set up: cannot turn off echo: Input/output error".
inline constexpr ErrorKind kPasswordPromptNotSetUp{"terminal.password-prompt-not-set-up"};

// Checks a non-empty answer; an error (which may be one of the input errors) refuses it.
using ValidateFunc = std::function<Status(std::string_view answer)>;

struct PromptOptions {
  bool required = false;              // an empty answer is refused, and no default is shown
  bool hide_input = false;            // no echo when the input is a console
  bool hide_default = false;          // the question without the default
  bool no_loop = false;               // a bad answer ends Resolve with its error
  Secret secret = Secret::kPassword;  // what a hidden question asks for
  ValidateFunc validate_func;
};

// The type-erased destination of a prompt; made by Prompt::Resolve from a pointer.
struct PromptDestination {
  enum class Kind { kBool, kSigned, kUnsigned, kFloat, kText, kInvalid };
  Kind kind = Kind::kInvalid;
  std::string invalid_reason;   // for kInvalid
  std::string type_name;        // the pointer's type, for error texts
  bool bool_value = false;      // the current value, for kBool
  std::string current_text;     // the current value in its natural text form
  std::string* text = nullptr;  // the variable itself, for kText without a holder
  // Parses an answer by the destination's kind and stores it; nothing is stored on error.
  std::function<Status(std::string_view answer)> store;
};

class Prompt {
 public:
  Prompt(std::string message, std::vector<std::string> choices, PromptOptions options,
         Input& reader, std::ostream& writer);

  // Destinations: bool, signed and unsigned integers of 8 to 64 bits, float, double,
  // std::string, or a std::any holding one of those kinds. A prompt with choices takes a
  // std::string only.
  template <typename T>
  Status Resolve(T* destination) {
    return ResolveDestination(MakeDestination(destination));
  }

  const std::string& message() const { return message_; }
  const std::vector<std::string>& choices() const { return choices_; }
  const PromptOptions& options() const { return options_; }

  template <typename T>
  static PromptDestination MakeDestination(T* destination);

 private:
  Status ResolveDestination(PromptDestination destination);
  Status ResolveSingle(PromptDestination& destination);
  Status ResolveChoices(PromptDestination& destination);
  std::string SingleQuestion(const PromptDestination& destination) const;
  std::string ChoicesQuestion(const PromptDestination& destination) const;
  Result<std::string> Read(std::string_view question);
  Result<std::string> ReadLine();
  Result<std::string> ReadPassword(std::string_view question);
  void WriteQuestion(std::string_view question);
  void WriteFailure(std::string_view message);

  std::string message_;
  std::vector<std::string> choices_;
  PromptOptions options_;
  Input& reader_;
  std::ostream& writer_;
};

namespace prompt_internal {

Status StoreBool(std::string_view answer, bool* target);
Result<std::int64_t> ParseSigned(std::string_view answer);
Result<std::uint64_t> ParseUnsigned(std::string_view answer);
Result<double> ParseFloating(std::string_view answer);
std::string FloatText(double value);
PromptDestination FromAny(std::any* holder);

template <typename T>
constexpr bool kIsSigned = std::signed_integral<T> && !std::same_as<T, char>;
template <typename T>
constexpr bool kIsUnsigned =
    std::unsigned_integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

template <typename T>
std::string TypeName() {
  if constexpr (std::same_as<T, bool>) return "*bool";
  if constexpr (std::same_as<T, std::string>) return "*string";
  if constexpr (std::same_as<T, float>) return "*float32";
  if constexpr (std::same_as<T, double>) return "*float64";
  if constexpr (std::same_as<T, std::any>) return "*interface {}";
  if constexpr (kIsSigned<T>) return "*int" + std::to_string(sizeof(T) * 8);
  if constexpr (kIsUnsigned<T>) return "*uint" + std::to_string(sizeof(T) * 8);
  return "*unknown";
}

template <typename T>
PromptDestination Make(T* target) {
  PromptDestination d;
  d.type_name = TypeName<T>();
  if constexpr (std::same_as<T, bool>) {
    d.kind = PromptDestination::Kind::kBool;
    d.bool_value = *target;
    d.current_text = *target ? "true" : "false";
    d.store = [target](std::string_view answer) { return StoreBool(answer, target); };
  } else if constexpr (kIsSigned<T>) {
    d.kind = PromptDestination::Kind::kSigned;
    d.current_text = std::to_string(static_cast<std::int64_t>(*target));
    d.store = [target](std::string_view answer) -> Status {
      auto value = ParseSigned(answer);
      if (!value) return Fail(value.error());
      *target = static_cast<T>(*value);  // the low-order bits, as the width allows
      return {};
    };
  } else if constexpr (kIsUnsigned<T>) {
    d.kind = PromptDestination::Kind::kUnsigned;
    d.current_text = std::to_string(static_cast<std::uint64_t>(*target));
    d.store = [target](std::string_view answer) -> Status {
      auto value = ParseUnsigned(answer);
      if (!value) return Fail(value.error());
      *target = static_cast<T>(*value);
      return {};
    };
  } else if constexpr (std::floating_point<T>) {
    d.kind = PromptDestination::Kind::kFloat;
    d.current_text = FloatText(static_cast<double>(*target));
    d.store = [target](std::string_view answer) -> Status {
      auto value = ParseFloating(answer);
      if (!value) return Fail(value.error());
      *target = static_cast<T>(*value);
      return {};
    };
  } else if constexpr (std::same_as<T, std::string>) {
    d.kind = PromptDestination::Kind::kText;
    d.current_text = *target;
    d.text = target;
    d.store = [target](std::string_view answer) -> Status {
      *target = std::string(answer);
      return {};
    };
  } else {
    static_assert(std::same_as<T, void>, "unsupported prompt destination");
  }
  return d;
}

}  // namespace prompt_internal

template <typename T>
PromptDestination Prompt::MakeDestination(T* destination) {
  if (destination == nullptr) {
    PromptDestination d;
    d.invalid_reason = "invalid destination: nil";
    d.type_name = prompt_internal::TypeName<T>();
    return d;
  }
  if constexpr (std::same_as<T, std::any>) {
    return prompt_internal::FromAny(destination);
  } else {
    return prompt_internal::Make(destination);
  }
}

}  // namespace zt::sdk::terminal
