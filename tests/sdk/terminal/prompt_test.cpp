/*
 * Drives Prompt::Resolve with scripted answers and compares three things: the result, the
 * destination and the exact text written. The destination plays two parts, since its value on
 * entry is the default shown and its type decides how the answer is parsed. Refused answers either
 * bring the question back or, with no_loop, come back as an error. The fixture's output stream
 * collects across prompts until a test clears it, while its input is replaced for each prompt.
 */
#include "sdk/terminal/prompt.h"

#include <gtest/gtest.h>

#include <any>
#include <sstream>
#include <string>
#include <utility>

#include "sdk/terminal/color_scope.h"
#include "sdk/terminal/ui.h"

namespace zt::sdk::terminal {
namespace {

// A scripted console: the answers as piped input, the output as text.
class PromptTest : public ::testing::Test {
 protected:
  // Each call destroys the input of the call before, so resolve a prompt before making the next
  // one. Answers left unread are dropped with it, but out_ is not cleared.
  Prompt Make(std::string message, std::string answers, PromptOptions options = {},
              std::vector<std::string> choices = {}) {
    input_ = std::make_unique<StringInput>(std::move(answers));
    return Prompt(std::move(message), std::move(choices), std::move(options), *input_, out_);
  }
  std::string out() const { return out_.str(); }

  // Off for every test of the fixture; a test that wants colour puts its own ScopedColor on top.
  ScopedColor colour_off_{false};
  std::unique_ptr<StringInput> input_;
  std::ostringstream out_;
};

TEST_F(PromptTest, BoolPromptShowsDefaultAndReadsYesNoInAnyCase) {
  struct Case {
    std::string answers;
    bool expected;
  };
  // The last case needs two answers: "yep" is refused and the question asked again, then "n" gives
  // false.
  for (const Case& c : {Case{"\n", true}, Case{"YES\n", true}, Case{"Y\n", true},
                        Case{"No\n", false}, Case{"yep\nn\n", false}}) {
    bool value = true;
    // Without clearing, starts_with would keep matching the first case's question, and the full
    // comparison after the loop would see all five cases.
    out_.str("");
    ASSERT_TRUE(Make("Continue?", c.answers).Resolve(&value)) << c.answers;
    EXPECT_EQ(value, c.expected) << c.answers;
    EXPECT_TRUE(out().starts_with("Continue? [Y/n]> ")) << out();
  }
  EXPECT_EQ(out(),
            "Continue? [Y/n]> yep\nPlease enter 'y', 'n', 'yes' or 'no'.\n"
            "Continue? [Y/n]> n\n");
}

TEST_F(PromptTest, BoolQuestionTextFollowsOptions) {
  bool value = false;
  ASSERT_TRUE(Make("Go?", "y\n").Resolve(&value));
  EXPECT_TRUE(out().starts_with("Go? [y/N]> "));
  out_.str("");
  // The first prompt has left true in value, which would show as [Y/n]; a required answer has no
  // default, so neither letter is a capital.
  PromptOptions required;
  required.required = true;
  ASSERT_TRUE(Make("Go?", "y\n", required).Resolve(&value));
  EXPECT_TRUE(out().starts_with("Go? [y/n]> "));
}

TEST_F(PromptTest, TextPromptShowsEmptyDefaultAsEmptyParentheses) {
  std::string value;
  ASSERT_TRUE(Make("Name", "\n").Resolve(&value));
  EXPECT_EQ(out(), "Name ()> \n");
  EXPECT_EQ(value, "");
}

TEST_F(PromptTest, EmptyAnswerKeepsTheDefault) {
  int value = 42;
  ASSERT_TRUE(Make("Count", "\n").Resolve(&value));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(out(), "Count (42)> \n");
}

TEST_F(PromptTest, IntegerPromptWithNoLoopReturnsNotNumberAndKeepsValue) {
  int value = 7;
  PromptOptions options;
  // Without this the prompt would ask again and run into the end of the input instead of returning
  // the parse error.
  options.no_loop = true;
  auto result = Make("Count", "abc\n", options).Resolve(&value);
  ASSERT_FALSE(result);
  EXPECT_EQ(AsInputError(result.error()), InputError::kNotNumber);
  EXPECT_EQ(result.error().message(), "input is not a number");
  EXPECT_EQ(value, 7);
}

TEST_F(PromptTest, IntegerPromptReasksInRed) {
  ScopedColor on(true);
  int value = 0;
  ASSERT_TRUE(Make("Count", "abc\n12\n").Resolve(&value));
  EXPECT_EQ(value, 12);
  // The refusal alone is coloured; the echoed answer before it and the repeated question after it
  // stay plain.
  EXPECT_NE(out().find("abc\n\x1b[1;31mPlease enter a valid number.\x1b[0m\nCount (0)"),
            std::string::npos)
      << out();
}

TEST_F(PromptTest, ParsesEveryKindOfDestination) {
  double real = 0;
  ASSERT_TRUE(Make("x", "2.5\n").Resolve(&real));
  EXPECT_EQ(real, 2.5);
  float single = 0;
  ASSERT_TRUE(Make("x", "0.1\n").Resolve(&single));
  // Compared with 0.1f because 0.1 as a double is a different value from the nearest float.
  EXPECT_EQ(single, 0.1f);
  // An integer too large for its destination is narrowed, not refused: 300 - 256 = 44.
  std::int8_t narrow = 0;
  ASSERT_TRUE(Make("x", "300\n").Resolve(&narrow));
  EXPECT_EQ(narrow, 44);  // the low-order bits of 300
  // The largest 64-bit unsigned value, which a signed parse could not hold.
  unsigned long long big = 0;
  ASSERT_TRUE(Make("x", "18446744073709551615\n").Resolve(&big));
  EXPECT_EQ(big, 18446744073709551615ull);
  // A minus sign is refused for an unsigned destination, whereas too large a number for the narrow
  // one above was accepted.
  std::uint32_t positive = 5;
  PromptOptions no_loop;
  no_loop.no_loop = true;
  EXPECT_EQ(AsInputError(Make("x", "-1\n", no_loop).Resolve(&positive).error()),
            InputError::kNotNumber);
  EXPECT_EQ(AsInputError(Make("x", "1.5.\n", no_loop).Resolve(&real).error()),
            InputError::kNotFloat);
  out_.str("");
  ASSERT_TRUE(Make("Ratio", "x\n1\n").Resolve(&real));
  EXPECT_NE(out().find("Please enter a valid floating number."), std::string::npos);
}

TEST_F(PromptTest, HolderTakesAValueOfTheKindItHolds) {
  // The type already inside the std::any picks the parser and its value is the default shown, so
  // the answer "9" is stored as an int and not as text.
  std::any holder = 3;
  ASSERT_TRUE(Make("n", "9\n").Resolve(&holder));
  EXPECT_EQ(std::any_cast<int>(holder), 9);
  EXPECT_EQ(out(), "n (3)> 9\n");
  std::any text = std::string("old");
  ASSERT_TRUE(Make("t", "new\n").Resolve(&text));
  EXPECT_EQ(std::any_cast<std::string>(text), "new");
  // A held type with no parser is refused, and the error begins with the prompt's own message.
  std::any strange = std::vector<int>{};
  auto refused = Make("v", "1\n").Resolve(&strange);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().message().starts_with(
      "v (invalid destination: pointer to an interface of an unknown type "));
}

TEST_F(PromptTest, NullDestinationIsRefusedWithoutAsking) {
  int* nothing = nullptr;
  auto refused = Make("Count", "1\n").Resolve(nothing);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "Count (invalid destination: nil)");
  // The destination is checked before the question is written, so the user never answers something
  // that cannot be stored.
  EXPECT_EQ(out(), "");
}

TEST_F(PromptTest, RequiredTextReasksOnEmptyAnswer) {
  std::string value = "default";
  PromptOptions options;
  options.required = true;
  // The empty first line does not fall back to "default", which the question does not show either.
  // Spaces around the second answer are trimmed before it is stored and echoed.
  ASSERT_TRUE(Make("Name", "\n  ann  \n", options).Resolve(&value));
  EXPECT_EQ(value, "ann");
  EXPECT_EQ(out(), "Name> \nPlease enter value.\nName> ann\n");
}

TEST_F(PromptTest, ValidateFuncErrorsAreShownAndReasked) {
  std::string value;
  PromptOptions options;
  options.hide_default = true;
  // An ordinary error is shown by its own message, while EmptyInputError is turned into the
  // standard request for a value. Both lead to the same question again.
  options.validate_func = [](std::string_view answer) -> Status {
    if (answer == "bad") return Fail("That name is taken.");
    if (answer == "empty") return Fail(EmptyInputError());
    return {};
  };
  ASSERT_TRUE(Make("Name", "bad\nempty\ngood\n", options).Resolve(&value));
  EXPECT_EQ(value, "good");
  EXPECT_EQ(out(),
            "Name> bad\nThat name is taken.\nName> empty\nPlease enter value.\nName> good\n");
}

TEST_F(PromptTest, LastLineWithoutLineFeedIsAReadFailure) {
  std::string first;
  std::string second;
  ASSERT_TRUE(Make("A", "one\ntwo").Resolve(&first));
  // Built directly because Make would replace input_, and this prompt has to go on from where the
  // first one stopped, at "two" without a line feed.
  auto prompt = Prompt("B", {}, {}, *input_, out_);
  auto failed = prompt.Resolve(&second);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "Could not read from input: EOF");
  EXPECT_EQ(first, "one");
  EXPECT_EQ(second, "");
  // The unfinished line is neither echoed nor stored.
  EXPECT_EQ(out(), "A ()> one\nB ()> ");
}

TEST_F(PromptTest, StoresNonAsciiAnswersByteForByte) {
  std::string value;
  ASSERT_TRUE(Make("Name", "Zoë 日本\n").Resolve(&value));
  EXPECT_EQ(value, "Zoë 日本");
}

TEST_F(PromptTest, ChoiceOutOfRangeOrNotANumberReasksWithTheRange) {
  std::string value;
  // Numbers start at 1, so with three choices both 4 and 0 are out of range. They and "x" bring
  // the same message, and the whole list is printed again each time.
  ASSERT_TRUE(Make("Pick", "4\n0\nx\n2\n", {}, {"a", "b", "c"}).Resolve(&value));
  EXPECT_EQ(value, "b");
  std::string question = "Pick\n1. a\n2. b\n3. c\nEnter a number ()> ";
  std::string again = "Please enter a number between 1 to 3.\n";
  EXPECT_EQ(out(), question + "4\n" + again + question + "0\n" + again + question + "x\n" + again +
                       question + "2\n");
}

TEST_F(PromptTest, ChoiceShowsTheNumberOfTheCurrentValue) {
  // The default is shown as a position: "b" is the second choice, hence (2). Enter then keeps the
  // value.
  std::string value = "b";
  ASSERT_TRUE(Make("Pick", "\n", {}, {"a", "b"}).Resolve(&value));
  EXPECT_EQ(value, "b");
  EXPECT_EQ(out(), "Pick\n1. a\n2. b\nEnter a number (2)> \n");
  out_.str("");
  PromptOptions hide;
  hide.hide_default = true;
  ASSERT_TRUE(Make("Pick", "1\n", hide, {"a", "b"}).Resolve(&value));
  EXPECT_EQ(value, "a");
  EXPECT_EQ(out(), "Pick\n1. a\n2. b\nEnter a number> 1\n");
}

// A choice stores the chosen text and not its number, so an integer destination is refused even
// though the answer is numeric.
TEST_F(PromptTest, ChoiceNeedsATextDestination) {
  int number = 0;
  auto refused = Make("Pick", "1\n", {}, {"a"}).Resolve(&number);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "Pick (unsupported destination type: *int32)");
}

// With an empty list the answer is taken as the value itself; "x" would be refused as a choice
// number.
TEST_F(PromptTest, ChoicePromptWithoutChoicesIsASingleValuePrompt) {
  std::string value;
  ASSERT_TRUE(Make("Name", "x\n", {}, {}).Resolve(&value));
  EXPECT_EQ(value, "x");
}

// Input that passes for the console while the standard input is none: the hidden question's
// set-up then fails at its first step, reading the terminal's mode.
class ConsoleClaimingInput : public StringInput {
 public:
  using StringInput::StringInput;
  bool IsConsole() const override { return true; }
};

// A hidden question that cannot be set up asks nothing (the question is not shown, nothing is
// read) and says which prompt failed, at which step, with the system's reason.
TEST(HiddenPromptTest, AQuestionWhoseTerminalModeCannotBeReadAsksNothingAndSaysWhy) {
  // On a real console the terminal mode could be read, and the failure tested here would not
  // happen.
  if (StdinInput().IsConsole()) GTEST_SKIP() << "standard input is a console here";
  const std::pair<Secret, std::string> cases[] = {
      {Secret::kPassword, "The password prompt could not be set up: "},
      {Secret::kOneTimeCode, "The one-time code prompt could not be set up: "},
      {Secret::kAPIKeyOrPassword, "The API key or password prompt could not be set up: "},
  };
  for (const auto& [secret, said] : cases) {
    SCOPED_TRACE(said);
    ConsoleClaimingInput input("typed ahead\n");
    std::ostringstream out;
    PromptOptions options;
    options.hide_input = true;
    options.hide_default = true;
    options.no_loop = true;
    options.secret = secret;
    std::string answer = "kept";
    auto resolved = Prompt("Secret", {}, options, input, out).Resolve(&answer);
    ASSERT_FALSE(resolved);
    EXPECT_TRUE(resolved.error().Is(kPasswordPromptNotSetUp));
    const std::string& message = resolved.error().message();
    EXPECT_TRUE(message.starts_with(said + "cannot read the terminal mode: ")) << message;
    // The system's reason differs between platforms, so the test asks only that some text follows
    // the fixed part.
    EXPECT_GT(message.size(), said.size() + std::string("cannot read the terminal mode: ").size())
        << message;
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(input.rest(), "typed ahead\n");
    EXPECT_EQ(answer, "kept");
  }
}

TEST(SelectOneTest, ReturnsTheFirstEqualChoiceOrMinusOneOnEnter) {
  ScopedColor off(false);
  std::ostringstream out;
  // The first line answers the first question and the empty second line the other.
  StringInput input("2\n\n");
  auto ui = NewUI(input, out);
  auto index = ui->SelectOne({"same", "same"}, "Pick");
  ASSERT_TRUE(index);
  // Answer 2 picks the second "same", but the index is that of the first choice equal to the
  // picked text, so it is 0.
  EXPECT_EQ(*index, 0);
  auto none = ui->SelectOne({"a", "b"}, "Pick");
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, -1);
}

}  // namespace
}  // namespace zt::sdk::terminal
