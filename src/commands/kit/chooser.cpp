/*
 * Prints the records as numbered rows, asks for a number and turns the answer into a position. The
 * row count is the upper limit in both the default question and the check. The check runs inside
 * the prompt, so the code after it may rely on the range.
 */
#include "commands/kit/chooser.h"

#include <string_view>

#include "runtime/i18n/i18n.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::commands::kit {

Status ValidateChoiceNumber(std::string_view answer, std::size_t upper) {
  auto number = toolkit::ParseInt(answer);
  // With upper 3, "3" passes, while "0", "4" and "x" are refused. The upper bound alone would let
  // 0 through.
  if (number && *number >= 1 && static_cast<std::size_t>(*number) <= upper) return {};
  return Fail(runtime::i18n::T(
      "Incorrect input. Enter a number between 1 and {{.Upper}}. Please try again.",
      {{"Upper", std::to_string(upper)}}));
}

std::string IndexRangeRejection(std::size_t upper) {
  return runtime::i18n::T(
      "Incorrect input. The index must be between 1 and {{.Upper}}. Please try again.",
      {{"Upper", std::to_string(upper)}});
}

Result<std::size_t> ChooseNumbered(sdk::terminal::UI& ui, const NumberedChoice& choice) {
  std::vector<std::string> headers{runtime::i18n::T("Index")};
  headers.insert(headers.end(), choice.headers.begin(), choice.headers.end());
  auto table = ui.Table(std::move(headers));
  for (std::size_t i = 0; i < choice.rows.size(); ++i) {
    std::vector<std::string> cells{std::to_string(i + 1)};
    cells.insert(cells.end(), choice.rows[i].begin(), choice.rows[i].end());
    table->Add(cells);
  }
  table->Print();
  if (choice.blank_line_before_question) ui.Say("");

  std::size_t upper = choice.rows.size();
  sdk::terminal::PromptOptions options;
  options.required = true;
  // The limit and the text are captured by value because the options are moved into the prompt. A
  // caller's rejection changes the wording, not the test.
  options.validate_func = [upper, rejection = choice.rejection](std::string_view answer) -> Status {
    Status valid = ValidateChoiceNumber(answer, upper);
    if (!valid && !rejection.empty()) return Fail(Error(rejection));
    return valid;
  };
  std::string question = choice.question;
  if (question.empty()) {
    question =
        runtime::i18n::T("Enter a number [1..{{.Upper}}]:", {{"Upper", std::to_string(upper)}});
  }
  int number = 0;
  auto asked = ui.Prompt(question, std::move(options)).Resolve(&number);
  if (!asked) return Fail(asked.error());
  // Answer 2 gives position 1. The subtraction relies on the validated minimum of 1, since 0 would
  // wrap to a huge position.
  return static_cast<std::size_t>(number - 1);
}

}  // namespace zt::commands::kit
