#include "toolkit/text.h"

#include <gtest/gtest.h>

namespace zt::toolkit {
namespace {

TEST(TextTest, DecodesUtf8AndRejectsMalformedForms) {
  EXPECT_EQ(DecodeRune("\xE6\x97\xA5", 0).rune, 0x65E5u);
  EXPECT_EQ(DecodeRune("\xF0\x9F\x98\x80", 0).size, 4u);
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE6\x97", "\x80"}) {
    const DecodedRune decoded = DecodeRune(bad, 0);
    EXPECT_FALSE(decoded.valid) << bad;
    EXPECT_EQ(decoded.size, 1u);
  }
  EXPECT_EQ(RuneCount("a\xE6\x97\xA5\xFF"), 3u);
  std::string out;
  AppendRune(out, 0x1F600);
  AppendRune(out, 0xD800);
  EXPECT_EQ(out, "\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(TextTest, ReplacesSplitsAndJoins) {
  EXPECT_EQ(ReplaceAll("${COMMAND_NAME} a ${COMMAND_NAME}", "${COMMAND_NAME}", "zt"), "zt a zt");
  EXPECT_EQ(Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Split("", ","), (std::vector<std::string>{""}));
  EXPECT_EQ(Join({"a", "b"}, ", "), "a, b");
}

TEST(TextTest, TrimsOnlyTheGivenCharactersAtBothEnds) {
  struct Case {
    std::string_view text;
    std::string_view characters;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {" \t a b \r\n", kWhiteSpace, "a b"},
      {"\v\f", kWhiteSpace, ""},
      {"", kWhiteSpace, ""},
      {" \ta\t ", " ", "\ta\t"},
      {"--a-b--", "-", "a-b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Trim(c.text, c.characters), c.trimmed);
  }
}

// Blank is empty or Unicode's White_Space throughout; invisible format characters and bytes
// that start no character are something.
TEST(TextTest, BlankIsEmptyOrUnicodeWhiteSpaceThroughout) {
  const std::pair<std::string_view, bool> cases[] = {
      {"", true},
      {" \t\n\v\f\r", true},
      {"\u0085", true},
      {"\u00A0", true},
      {"\u1680", true},
      {"\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A", true},
      {"\u2028\u2029", true},
      {"\u202F\u205F", true},
      {"\u3000", true},
      {" \u00A0\u3000\t", true},
      {"\u00A0a\u00A0", false},
      {"\u200B", false},  // zero width space: a format character
      {"\uFEFF", false},
      {"\x1C", false},       // a separator control, no white space
      {"\xA0", false},       // the no-break space's last byte alone
      {"\xC2", false},       // its first byte alone
      {" \xE3\x80", false},  // the ideographic space cut short
  };
  for (const auto& [text, blank] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    EXPECT_EQ(IsBlank(text), blank);
  }
}

TEST(TextTest, LowerCasesOnlyASCIILettersAndReadsHexDigits) {
  EXPECT_EQ(ToLowerASCII("YeS \xC3\x84 Z9"), "yes \xC3\x84 z9");
  const std::pair<char, int> digits[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'F', 15},
                                         {'g', -1}, {'G', -1}, {' ', -1}};
  for (const auto& [digit, value] : digits) {
    SCOPED_TRACE(std::string(1, digit));
    EXPECT_EQ(HexDigitValue(digit), value);
    EXPECT_EQ(IsHexDigit(digit), value >= 0);
    EXPECT_EQ(IsASCIIDigit(digit), value >= 0 && value <= 9);
  }
}

TEST(TextTest, ComparesASCIILettersWithoutCase) {
  EXPECT_TRUE(EqualFoldASCII("Set-Cookie", "set-COOKIE"));
  EXPECT_FALSE(EqualFoldASCII("\xC3\x84", "\xC3\xA4"));  // only ASCII letters fold
  EXPECT_FALSE(EqualFoldASCII("ab", "abc"));
  EXPECT_TRUE(HasPrefixFoldASCII("HTTPS://host", "https://"));
  EXPECT_FALSE(HasPrefixFoldASCII("http", "https://"));
  EXPECT_TRUE(HasSuffixFoldASCII("userPassword", "password"));
  EXPECT_FALSE(HasSuffixFoldASCII("word", "password"));
}

}  // namespace
}  // namespace zt::toolkit
