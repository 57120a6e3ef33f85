// The numbered choice among several records that share a name: a table whose first column
// "Index" counts the rows from 1, then a question ("Enter a number [1..N]:" unless the
// caller gives its own) until the answer is a whole number from 1 to N. The caller prints
// why it asks and gives the other columns; the chooser gives the position chosen, or the
// console's read error when the input ends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands::kit {

struct NumberedChoice {
  // The headers after "Index", as they are to be shown (translated or not).
  std::vector<std::string> headers;
  // One row of cells per record, in the order the records are numbered.
  std::vector<std::vector<std::string>> rows;
  // An empty line between the table and the question.
  bool blank_line_before_question = true;
  // The question and the refusal of an answer out of range, translated and filled in;
  // empty ones are "Enter a number [1..N]:" and "Incorrect input. Enter a number between
  // 1 and N. Please try again.".
  std::string question;
  std::string rejection;
};

// "Incorrect input. The index must be between 1 and <upper>. Please try again.": the
// refusal of the service ID and service API key choices.
std::string IndexRangeRejection(std::size_t upper);

// The 0-based position of the chosen row; `choice` holds at least one row.
Result<std::size_t> ChooseNumbered(sdk::terminal::UI& ui, const NumberedChoice& choice);

// The check of one typed answer: a decimal integer from 1 to `upper`, else "Incorrect
// input. Enter a number between 1 and <upper>. Please try again.".
Status ValidateChoiceNumber(std::string_view answer, std::size_t upper);

}  // namespace zt::commands::kit
