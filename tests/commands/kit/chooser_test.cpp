/*
 * Drives ChooseNumbered through a UI that reads from a string and writes to a string stream, so
 * both the result and the whole screen text can be compared. The rows are shown numbered from 1,
 * while the value returned is a zero-based index. ValidateChoiceNumber is also called directly,
 * for number forms the dialogue does not try.
 */
#include "commands/kit/chooser.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::kit {
namespace {

NumberedChoice ThreeInstances() {
  return NumberedChoice{{"ID", "Name"}, {{"id-1", "db"}, {"id-2", "db"}, {"id-3", "db"}}, true};
}

TEST(ChooseNumbered, AsksAgainUntilAWholeNumberInRange) {
  // Five answers are refused before 2 is taken and gives index 1. 0 and 4 lie just outside 1..3, x
  // and 2.5 are not whole numbers, and the empty line gets a message of its own.
  sdk::terminal::StringInput input("0\n4\nx\n2.5\n\n2\n");
  std::ostringstream output;
  auto ui = sdk::terminal::NewUI(input, output);

  auto chosen = ChooseNumbered(*ui, ThreeInstances());

  ASSERT_TRUE(chosen.has_value()) << chosen.error().message();
  EXPECT_EQ(*chosen, 1u);
  const std::string incorrect =
      "Incorrect input. Enter a number between 1 and 3. Please try again.\n";
  EXPECT_EQ(output.str(),
            "Index   ID     Name   \n"
            "1       id-1   db   \n"
            "2       id-2   db   \n"
            "3       id-3   db   \n"
            "\n"
            "Enter a number [1..3]:> 0\n" +
                incorrect + "Enter a number [1..3]:> 4\n" + incorrect +
                "Enter a number [1..3]:> x\n" + incorrect + "Enter a number [1..3]:> 2.5\n" +
                incorrect +
                "Enter a number [1..3]:> \nPlease enter value.\n"
                "Enter a number [1..3]:> 2\n");
}

TEST(ChooseNumbered, EndOfInputGivesTheReadError) {
  // 7 is out of range, so the question is asked again and the second read meets the end of the
  // input. That must end the loop with an error.
  sdk::terminal::StringInput input("7\n");
  std::ostringstream output;
  auto ui = sdk::terminal::NewUI(input, output);
  NumberedChoice choice = ThreeInstances();
  choice.blank_line_before_question = false;

  auto chosen = ChooseNumbered(*ui, choice);

  ASSERT_FALSE(chosen.has_value());
  EXPECT_EQ(chosen.error().message().rfind("Could not read from input: ", 0), 0u)
      << chosen.error().message();
  EXPECT_EQ(output.str().find("\n\n"), std::string::npos) << "no empty line before the question";
}

TEST(ValidateChoiceNumber, TakesSignedDecimalsOnly) {
  // The twenty-digit number does not fit in 64 bits and must be refused, not wrapped into the
  // range.
  EXPECT_TRUE(ValidateChoiceNumber("+2", 3).has_value());
  EXPECT_TRUE(ValidateChoiceNumber("3", 3).has_value());
  EXPECT_FALSE(ValidateChoiceNumber("0x2", 3).has_value());
  EXPECT_FALSE(ValidateChoiceNumber("-1", 3).has_value());
  EXPECT_FALSE(ValidateChoiceNumber("99999999999999999999", 3).has_value());
}

}  // namespace
}  // namespace zt::commands::kit
