/*
 * Feeds typed answers to the delete confirmations and checks three outcomes: yes, no with a cancel
 * notice, and an error without one. A ScopedColor at the start of each dialogue test fixes whether
 * output carries escape sequences, because the expected texts depend on it. MultipleLines is a
 * plain string join and is tested apart.
 */
#include "commands/kit/confirm.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sdk/terminal/color.h"
#include "sdk/terminal/color_scope.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::kit {
namespace {

using sdk::terminal::ScopedColor;

TEST(ConfirmDelete, AnswersDecideAndOnlyANoSaysCancelled) {
  // With colour off the output has no escape sequences, so the plain literals below can match it.
  ScopedColor off(false);
  struct Case {
    const char* input;
    bool yes;
    const char* error_prefix;  // empty: no error
    bool cancelled;
  };
  // An empty line counts as no, so pressing Enter never deletes. Case and surrounding spaces are
  // ignored, as "  YES " shows. A "y" cut off before its line feed is a read error and not a yes.
  const Case cases[] = {
      {"\n", false, "", true},
      {"Y\n", true, "", false},
      {"yes\n", true, "", false},
      {"  YES \n", true, "", false},
      {"N\n", false, "", true},
      {"No\n", false, "", true},
      {"sure\n", false, "input must be 'y', 'n', 'yes' or 'no'", false},
      {"", false, "Could not read from input: ", false},
      {"y", false, "Could not read from input: ", false},  // no line feed before the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("input \"") + c.input + "\"");
    sdk::terminal::StringInput input(c.input);
    std::ostringstream output;
    auto ui = sdk::terminal::NewUI(input, output);

    auto answer = ConfirmDelete("Delete it?", *ui);

    // An empty prefix has the terminator as its first character, so this picks the error branch
    // only for cases that name an error.
    if (*c.error_prefix) {
      ASSERT_FALSE(answer.has_value());
      EXPECT_EQ(answer.error().message().rfind(c.error_prefix, 0), 0u) << answer.error().message();
    } else {
      ASSERT_TRUE(answer.has_value()) << answer.error().message();
      EXPECT_EQ(*answer, c.yes);
    }
    EXPECT_EQ(output.str().rfind("Delete it?> ", 0), 0u) << output.str();
    // Both sides are booleans, so the notice must also be absent after a yes and after an error.
    EXPECT_EQ(output.str().find("Delete cancelled") != std::string::npos, c.cancelled)
        << output.str();
  }
}

TEST(ConfirmDelete, CancelledIsAWarning) {
  ScopedColor on(true);
  sdk::terminal::StringInput input("n\n");
  std::ostringstream output;
  auto ui = sdk::terminal::NewUI(input, output);

  ASSERT_TRUE(ConfirmDelete("Delete it?", *ui).has_value());
  // The expected text goes through the same colour functions as the notice, so this test does not
  // fix the escape codes themselves.
  EXPECT_NE(
      output.str().find(
          sdk::terminal::ResolveColorMarks(sdk::terminal::WarningColor("Delete cancelled")) + "\n"),
      std::string::npos)
      << output.str();
}

TEST(ConfirmDeleteWithAssociations, ColoursTheNameAndNotTheType) {
  for (bool colour : {false, true}) {
    SCOPED_TRACE(colour ? "colour on" : "colour off");
    ScopedColor scope(colour);
    sdk::terminal::StringInput input("yes\n");
    std::ostringstream output;
    auto ui = sdk::terminal::NewUI(input, output);

    auto answer = ConfirmDeleteWithAssociations("user", "bob", *ui);

    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    // Bold cyan starts right before the name and is reset right after it, so "user" and the rest
    // of the sentence stay plain.
    const std::string name = colour ? "\x1b[1;36mbob\x1b[0m" : "bob";
    // The prompt mark has a colour of its own.
    const std::string mark =
        colour ? sdk::terminal::ResolveColorMarks(sdk::terminal::PromptColor(">")) : ">";
    EXPECT_EQ(output.str().rfind("Really delete the user " + name +
                                     " and everything associated with it?" + mark + " ",
                                 0),
              0u)
        << output.str();
  }
}

TEST(MultipleLines, JoinsWithLineFeedsBetweenOnly) {
  EXPECT_EQ(MultipleLines({}), "");
  EXPECT_EQ(MultipleLines({"a"}), "a");
  EXPECT_EQ(MultipleLines({"a", "b"}), "a\nb");
  // An empty element still gets its separators, hence two line feeds in a row.
  EXPECT_EQ(MultipleLines({"a", "", "c"}), "a\n\nc");
}

}  // namespace
}  // namespace zt::commands::kit
