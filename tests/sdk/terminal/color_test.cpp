/*
 * Checks the decision whether to colour, the functions that colour a text, and the two that treat
 * coloured text afterwards. A colour function puts marks around its text rather than escape
 * sequences; ResolveColorMarks turns them into sequences for printing, and Decolorize strips
 * colour. The decision is shared by the whole process and made anew by InitColorSupport, so each
 * test sets it first and puts it back at the end.
 */
#include "sdk/terminal/color.h"

#include <gtest/gtest.h>

#include <functional>

#include "sdk/terminal/color_scope.h"

namespace zt::sdk::terminal {
namespace {

struct DecisionCase {
  // No value means the variable is unset, which is told apart from set but empty; both leave the
  // decision to the setting.
  std::optional<std::string> variable;
  std::string setting;
  bool terminal;
  bool expected;
};

class ColorDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(ColorDecisionTest, VariableThenSettingThenTerminal) {
  const auto& c = GetParam();
  EXPECT_EQ(DecideColors(c.variable, c.setting, c.terminal), c.expected);
}

// An exact "true" or "false" in the variable wins over the setting, and one in the setting wins
// over the terminal. So "false" with setting "true" on a terminal gives no colour, while "yes"
// with "True" counts for nothing and leaves it to the terminal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorDecisionTest,
    ::testing::Values(
        DecisionCase{std::nullopt, "", false, false}, DecisionCase{std::nullopt, "", true, true},
        DecisionCase{"true", "", false, true},
        DecisionCase{"TRUE", "", false, false},  // not exactly "true": unset
        DecisionCase{"TRUE", "true", false, true}, DecisionCase{"true", "false", false, true},
        DecisionCase{"false", "true", true, false}, DecisionCase{"", "false", true, false},
        DecisionCase{"", "", true, true}, DecisionCase{"yes", "True", false, false}));

TEST(ColorTest, EveryColourFunctionWrapsInBoldWithItsCode) {
  ScopedColor on(true);
  const std::vector<std::pair<std::function<std::string(std::string_view)>, int>> functions = {
      {HeaderColor, 39},
      {CommandColor, 33},
      {FailureColor, 31},
      {SuccessColor, 32},
      {EntityNameColor, 36},
      {PromptColor, 36},
      {TableContentHeaderColor, 36},
      {WarningColor, 35}};
  for (const auto& [function, code] : functions) {
    EXPECT_EQ(ResolveColorMarks(function("abc")), "\x1b[1;" + std::to_string(code) + "mabc\x1b[0m");
  }
  EXPECT_EQ(ResolveColorMarks(ColorizeBold("x", 34)), "\x1b[1;34mx\x1b[0m");
}

TEST(ColorTest, ColourOffGivesTextsBackUnchanged) {
  ScopedColor off(false);
  // Compared without ResolveColorMarks: with colour off not even marks are added.
  EXPECT_EQ(EntityNameColor("abc"), "abc");
  EXPECT_EQ(ColorizeBold("x", 31), "x");
}

TEST(ColorTest, SettingDecidesWhenVariableIsNotExact) {
  ::setenv("ZANTREL_COLOR", "TRUE", 1);
  // A reference to the shared setting; the change counts once InitColorSupport has run again.
  ColorSettingValue() = "true";
  InitColorSupport();
  EXPECT_EQ(ResolveColorMarks(WarningColor("w")), "\x1b[1;35mw\x1b[0m");
  ColorSettingValue() = "false";
  InitColorSupport();
  EXPECT_EQ(WarningColor("w"), "w");
  ColorSettingValue() = "";
  ::unsetenv("ZANTREL_COLOR");
  InitColorSupport();
}

TEST(ColorTest, DecolorizeRemovesOnlyTheColourSequences) {
  ScopedColor on(true);
  EXPECT_EQ(Decolorize(CommandColor("zt login")), "zt login");
  // The erase-line sequence goes too, as does a reset without a number.
  EXPECT_EQ(Decolorize("\x1b[1;36ma\x1b[0m \x1b[Kb\x1b[m"), "a b");
  EXPECT_EQ(Decolorize("\x1b[100;1mx"), "\x1b[100;1mx");
}

TEST(ColorTest, ColoursAreMarksThatOutsideTextCannotSpell) {
  ScopedColor on(true);
  const std::string coloured = EntityNameColor("n");
  // Neither ESC nor any other control character before printing: an escaper that sees
  // a raw ESC knows it came from outside.
  for (char c : coloured) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << coloured;
  // Only the mark becomes a sequence; the raw one from outside passes through as it came.
  EXPECT_EQ(ResolveColorMarks("a" + coloured + "\x1b[31mb"), "a\x1b[1;36mn\x1b[0m\x1b[31mb");
  // Text that imitates a mark must come back byte for byte, not as a colour.
  EXPECT_EQ(ResolveColorMarks("\xee\x80\x80"
                              "0000000000000000[31m"),
            "\xee\x80\x80"
            "0000000000000000[31m");
}

}  // namespace
}  // namespace zt::sdk::terminal
