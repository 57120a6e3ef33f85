/*
 * Asks a question, reads the answer and stores it in the caller's variable. ResolveDestination
 * sends a prompt with choices to ResolveChoices and any other to ResolveSingle; both build the
 * question once and then loop over Read, which takes the answer hidden or as a plain line. An
 * answer that is refused is reported and asked for again unless no_loop is set, while a failure to
 * read ends the prompt at once. Errors carry an InputErrorDetail or the kind
 * kPasswordPromptNotSetUp, and the code branches on these rather than on message text.
 */
#include "sdk/terminal/prompt.h"

#include "platform/hidden_input.h"
#include "sdk/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/printable.h"
#include "toolkit/format.h"
#include "toolkit/number.h"
#include "toolkit/text.h"

namespace zt::sdk::terminal {
namespace {

// These texts go into the Error and are not translated; the translated advice for the user is
// chosen in the resolve loops.
std::string_view InputErrorText(InputError error) {
  switch (error) {
    case InputError::kEmpty:
      return "input is empty";
    case InputError::kNotNumber:
      return "input is not a number";
    case InputError::kNotFloat:
      return "input is not a floating point number";
    case InputError::kNotYesNo:
      return "input must be 'y', 'n', 'yes' or 'no'";
    case InputError::kOutOfRange:
      return "input is out of range";
  }
  return "";
}

// A hidden question that could not be set up, told in the user's words: what it asks for,
// the step that failed and the system's reason as the system gives it.
Error NotSetUp(Secret secret, const Error& cause) {
  std::string text;
  switch (secret) {
    case Secret::kPassword:
      text = i18n::T("The password prompt could not be set up: ");
      break;
    case Secret::kOneTimeCode:
      text = i18n::T("The one-time code prompt could not be set up: ");
      break;
    case Secret::kAPIKeyOrPassword:
      text = i18n::T("The API key or password prompt could not be set up: ");
      break;
  }
  const auto* failure = cause.Detail<platform::HiddenInputNotSetUp>();
  // Without the platform's detail the failing step is unknown, so the cause's own message stands
  // in for it. Both returns use the same kind, by which Read and ReadFailure recognise that the
  // question was never shown.
  if (failure == nullptr) return Error(text + cause.message(), kPasswordPromptNotSetUp);
  switch (failure->step) {
    case platform::HiddenInputSetUpStep::kReadMode:
      text += i18n::T("cannot read the terminal mode: ");
      break;
    case platform::HiddenInputSetUpStep::kEchoOff:
      text += i18n::T("cannot turn off echo: ");
      break;
    case platform::HiddenInputSetUpStep::kWatch:
      text += i18n::T("cannot start its watch: ");
      break;
  }
  return Error(text + failure->reason, kPasswordPromptNotSetUp);
}

// A prompt that could not be set up says so itself; any other failure is the reading's.
Error ReadFailure(const Error& cause) {
  // Passed through unchanged, since NotSetUp has already worded it for the user; a second prefix
  // would wrongly blame the reading.
  if (cause.Is(kPasswordPromptNotSetUp)) return cause;
  return Error(i18n::T("Could not read from input: ") + cause.message(), ErrorKind::kIo);
}

// The end of the input is handled as a read failure with this message, so the user sees "Could not
// read from input: EOF".
constexpr std::string_view kEndOfInput = "EOF";

}  // namespace

Error MakeInputError(InputError error) {
  // The enum value travels as a detail beside the text, so AsInputError can tell the cause without
  // comparing strings.
  return Error::WithDetail(std::string(InputErrorText(error)), ErrorKind::kGeneric,
                           InputErrorDetail(error));
}
Error EmptyInputError() { return MakeInputError(InputError::kEmpty); }
Error NotNumberInputError() { return MakeInputError(InputError::kNotNumber); }
Error NotFloatInputError() { return MakeInputError(InputError::kNotFloat); }
Error NotYesNoInputError() { return MakeInputError(InputError::kNotYesNo); }
Error OutOfRangeInputError() { return MakeInputError(InputError::kOutOfRange); }

std::optional<InputError> AsInputError(const Error& error) {
  if (const auto* detail = error.Detail<InputErrorDetail>()) return detail->error;
  return std::nullopt;
}

namespace prompt_internal {

// Letter case does not matter: "YES" is taken as "yes". An answer that is refused leaves *target
// as it was.
Status StoreBool(std::string_view answer, bool* target) {
  std::string lower = toolkit::ToLowerASCII(answer);
  if (lower == "y" || lower == "yes") {
    *target = true;
  } else if (lower == "n" || lower == "no") {
    *target = false;
  } else {
    return Fail(NotYesNoInputError());
  }
  return {};
}

Result<std::int64_t> ParseSigned(std::string_view answer) {
  auto value = toolkit::ParseInt64(answer);
  // Whatever made the parse fail, the user is told that the input is not a number; the parser's
  // own error is dropped.
  if (!value) return Fail(NotNumberInputError());
  return *value;
}

Result<std::uint64_t> ParseUnsigned(std::string_view answer) {
  auto value = toolkit::ParseUint64(answer);
  if (!value) return Fail(NotNumberInputError());
  return *value;
}

Result<double> ParseFloating(std::string_view answer) {
  auto value = toolkit::ParseFloat(answer);
  if (!value) return Fail(NotFloatInputError());
  return *value;
}

std::string FloatText(double value) { return toolkit::FormatFloatShortest(value); }

namespace {
// The pointer form of any_cast gives null unless the held type is exactly T, so a miss leaves
// `out` untouched and the next type can be tried. On a match the destination is built on a pointer
// into the holder, which must therefore keep its value until the answer is stored.
template <typename T>
bool TryHolder(std::any* holder, PromptDestination& out) {
  T* inner = std::any_cast<T>(holder);
  if (inner == nullptr) return false;
  out = Make(inner);
  out.type_name = TypeName<std::any>();
  // A prompt with choices writes through text, so ResolveChoices refuses a holder as an
  // unsupported destination.
  out.text = nullptr;  // a holder is no text variable, even when it holds a text
  return true;
}
}  // namespace

// The holder itself must not be null. What it holds at this moment fixes the type that an answer
// is parsed as.
PromptDestination FromAny(std::any* holder) {
  PromptDestination d;
  d.type_name = TypeName<std::any>();
  if (!holder->has_value()) {
    d.invalid_reason = "invalid destination: pointer to an empty interface";
    return d;
  }
  // The chain stops at the first match: a holder with the value 5 is an int and is found on the
  // fourth try. No conversion is attempted, so a holder with a string literal (a const char*)
  // matches nothing and is reported as unknown.
  if (TryHolder<bool>(holder, d) || TryHolder<signed char>(holder, d) ||
      TryHolder<short>(holder, d) || TryHolder<int>(holder, d) || TryHolder<long>(holder, d) ||
      TryHolder<long long>(holder, d) || TryHolder<unsigned char>(holder, d) ||
      TryHolder<unsigned short>(holder, d) || TryHolder<unsigned>(holder, d) ||
      TryHolder<unsigned long>(holder, d) || TryHolder<unsigned long long>(holder, d) ||
      TryHolder<float>(holder, d) || TryHolder<double>(holder, d) ||
      TryHolder<std::string>(holder, d)) {
    return d;
  }
  d.invalid_reason =
      std::string("invalid destination: pointer to an interface of an unknown type ") +
      holder->type().name();
  return d;
}

}  // namespace prompt_internal

// The reader and the writer are not copied, so both must outlive the prompt.
Prompt::Prompt(std::string message, std::vector<std::string> choices, PromptOptions options,
               Input& reader, std::ostream& writer)
    : message_(std::move(message)),
      choices_(std::move(choices)),
      options_(std::move(options)),
      reader_(reader),
      writer_(writer) {}

Status Prompt::ResolveDestination(PromptDestination destination) {
  if (!choices_.empty()) return ResolveChoices(destination);
  return ResolveSingle(destination);
}

// Shows what an empty answer would do. A bool that is false gives "Continue? [y/N]", and a current
// text of 8080 gives "Port (8080)". A required prompt names no default, because an empty answer is
// refused there.
std::string Prompt::SingleQuestion(const PromptDestination& destination) const {
  if (options_.hide_default) return message_;
  if (destination.kind == PromptDestination::Kind::kBool) {
    if (options_.required) return message_ + " [y/n]";
    return message_ + (destination.bool_value ? " [Y/n]" : " [y/N]");
  }
  if (options_.required) return message_;
  return message_ + " (" + destination.current_text + ")";
}

std::string Prompt::ChoicesQuestion(const PromptDestination& destination) const {
  std::string question = message_;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    question += toolkit::Sprintf("\n%d. %s", i + 1, choices_[i]);
  }
  question += i18n::T("\nEnter a number");
  if (!options_.hide_default && !options_.required) {
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
      // There is no break, so with duplicate choices the last match is shown. For red, green and a
      // current text of green the question ends in "(2)"; a current text that is not among the
      // choices ends it in "()".
      if (choices_[i] == destination.current_text) chosen = i + 1;
    }
    question += chosen == 0 ? std::string(" ()") : toolkit::Sprintf(" (%d)", chosen);
  }
  return question;
}

void Prompt::WriteFailure(std::string_view message) {
  // The colour goes on before the escaping: our marks survive it and become sequences, while
  // control characters inside the message are made visible.
  std::string line = EscapeControlCharactersKeepingColors(FailureColor(message)) + "\n";
  writer_.write(line.data(), static_cast<std::streamsize>(line.size()));
  writer_.flush();
}

Result<std::string> Prompt::ReadLine() {
  std::string line;
  while (true) {
    auto byte = reader_.ReadByte();
    // Two separate outcomes: a reading that failed keeps its own error, and an empty optional is
    // the end of the input. In both cases bytes already collected for an unfinished line are
    // dropped.
    if (!byte) return Fail(byte.error());
    if (!*byte) return Fail(std::string(kEndOfInput), ErrorKind::kIo);
    if (**byte == '\n') break;
    line.push_back(**byte);
  }
  return std::string(toolkit::Trim(line));
}

// The question comes once the echo is off: an answer typed ahead of it never shows, and a
// prompt that cannot be set up asks nothing.
Result<std::string> Prompt::ReadPassword(std::string_view question) {
  // An interrupt while the secret is typed ends the program, the echo put back first.
  auto mode = platform::HiddenInputMode::Start();
  // Returns before anything is written; the kind of this error tells Read to leave out the line
  // feed as well.
  if (!mode) return Fail(NotSetUp(options_.secret, mode.error()));
  WriteQuestion(question);
  // Read through the mode, which knows the terminal's stops: the reader is the process's
  // standard input here, and reads it the same way, a byte at a time.
  std::string line;
  while (true) {
    std::optional<char> byte = (*mode)->ReadByte();
    if (!byte) return Fail(std::string(kEndOfInput), ErrorKind::kIo);
    if (*byte == '\n') break;
    line.push_back(*byte);
  }
  // Not trimmed, unlike ReadLine: blanks at either end may be part of the secret.
  return line;
}

void Prompt::WriteQuestion(std::string_view question) {
  // Questions name things from replies (choices, names to confirm): shown escaped.
  std::string text =
      EscapeControlCharactersKeepingColors(std::string(question) + PromptColor(">")) + " ";
  writer_.write(text.data(), static_cast<std::streamsize>(text.size()));
  writer_.flush();
}

Result<std::string> Prompt::Read(std::string_view question) {
  bool console = reader_.IsConsole();
  Result<std::string> answer;
  // Hiding needs a terminal whose echo can be turned off. With any other reader a hidden answer is
  // read as a plain line, and so it is trimmed.
  if (options_.hide_input && console) {
    answer = ReadPassword(question);
    // The line feed that the hidden answer did not echo, once the question was shown.
    if (answer || !answer.error().Is(kPasswordPromptNotSetUp)) writer_ << '\n';
  } else {
    WriteQuestion(question);
    answer = ReadLine();
    // Only the line feed is written for a hidden answer, which keeps the secret out of a
    // transcript. A visible answer on a console needs nothing, as the terminal has echoed it.
    if (options_.hide_input) {
      writer_ << '\n';
    } else if (answer && !console) {
      // Over a pipe nothing was echoed: write the answer so that a transcript shows it.
      writer_ << *answer << '\n';
    }
  }
  writer_.flush();
  return answer;
}

Status Prompt::ResolveSingle(PromptDestination& destination) {
  // Checked before the question, so the user is not asked for an answer that could not be stored.
  if (destination.kind == PromptDestination::Kind::kInvalid) {
    return Fail(message_ + " (" + destination.invalid_reason + ")");
  }
  std::string question = SingleQuestion(destination);
  while (true) {
    auto answer = Read(question);
    if (!answer) return Fail(ReadFailure(answer.error()));
    // Starts as success. An empty answer to a prompt that is not required changes nothing below,
    // so the loop ends with the destination keeping its current value.
    Status result;
    if (!answer->empty()) {
      if (options_.validate_func) result = options_.validate_func(*answer);
      // Stored only when the validation passed; a refused answer does not reach the destination.
      if (result) result = destination.store(*answer);
    } else if (options_.required) {
      result = Fail(EmptyInputError());
    }
    if (result) return {};
    // The caller gets the error itself, and nothing about it is written to the user.
    if (options_.no_loop) return result;
    std::string message;
    // An error without an InputErrorDetail, such as one made by validate_func, is treated as
    // kOutOfRange, the case that shows the error's own message. A validator's "too short" is thus
    // printed as it is.
    switch (AsInputError(result.error()).value_or(InputError::kOutOfRange)) {
      case InputError::kEmpty:
        message = i18n::T("Please enter value.");
        break;
      case InputError::kNotNumber:
        message = i18n::T("Please enter a valid number.");
        break;
      case InputError::kNotFloat:
        message = i18n::T("Please enter a valid floating number.");
        break;
      case InputError::kNotYesNo:
        message = i18n::T("Please enter 'y', 'n', 'yes' or 'no'.");
        break;
      case InputError::kOutOfRange:
        message = result.error().message();
        break;
    }
    WriteFailure(message);
  }
}

Status Prompt::ResolveChoices(PromptDestination& destination) {
  // An invalid string destination has a reason worth showing; other destinations without a text
  // variable get the message about their type below.
  if (destination.kind == PromptDestination::Kind::kInvalid && destination.type_name == "*string") {
    return Fail(message_ + " (" + destination.invalid_reason + ")");
  }
  if (destination.text == nullptr) {
    return Fail(message_ + " (unsupported destination type: " + destination.type_name + ")");
  }
  std::string question = ChoicesQuestion(destination);
  while (true) {
    auto answer = Read(question);
    if (!answer) return Fail(ReadFailure(answer.error()));
    Status result;
    // Zero means that nothing was chosen: an empty answer that is allowed leaves the destination
    // unchanged.
    std::size_t chosen = 0;
    if (!answer->empty()) {
      auto number = toolkit::ParseInt64(*answer);
      if (!number) {
        // Compared as signed numbers before the cast, so a negative answer cannot turn into a huge
        // index. With three choices "0" and "4" are refused, and "3" stores choices_[2].
        result = Fail(NotNumberInputError());
      } else if (*number < 1 || *number > static_cast<std::int64_t>(choices_.size())) {
        result = Fail(OutOfRangeInputError());
      } else {
        chosen = static_cast<std::size_t>(*number);
      }
    } else if (options_.required) {
      result = Fail(EmptyInputError());
    }
    if (result) {
      if (chosen > 0) *destination.text = choices_[chosen - 1];
      return {};
    }
    if (options_.no_loop) return result;
    // One message serves an empty, a non-numeric and an out-of-range answer, since the remedy is
    // the same.
    WriteFailure(i18n::T("Please enter a number between 1 to {{.Count}}.",
                         {{"Count", static_cast<std::int64_t>(choices_.size())}}));
  }
}

}  // namespace zt::sdk::terminal
