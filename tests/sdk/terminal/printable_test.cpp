/*
 * Runs byte strings through the escaping functions and compares the visible text: well-formed
 * printable UTF-8 passes unchanged, and malformed bytes are shown one by one.
 */
#include "sdk/terminal/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace zt::sdk::terminal {
namespace {

TEST(EscapeControlCharacters, ShowsEveryByteOutsideWellFormedUtf8AsItsValue) {
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"lone introducer", "a\2332Jb", "a\\x9b2Jb"},  // octal 233 is 0x9b
      {"C1 written in UTF-8", "\xc2\x9b", "\\u009b"},
      {"two, three and four bytes", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"cut short", "\xe2\x82", "\\xe2\\x82"},
      {"overlong", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"stray continuation", "\x80x", "\\x80x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeControlCharacters(c.in), c.out) << c.name;
    EXPECT_EQ(EscapeControlCharactersKeepingColors(c.in), c.out) << c.name;
  }
  // Data for programs keeps its bytes.
  EXPECT_EQ(EscapeC0ControlsKeepingColors("\x9b\xe2\x82"), "\x9b\xe2\x82");
}

}  // namespace
}  // namespace zt::sdk::terminal
