#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt::platform {
namespace {

// The reads of a console, one text per read, through one decoder: the bytes handed out,
// with "<EOF>" where the input ended.
std::string Decode(const std::vector<std::u16string>& reads) {
  ConsoleInputDecoder decoder;
  std::string shown;
  for (const std::u16string& read : reads) {
    for (char16_t unit : read) {
      if (!decoder.Take(unit, shown)) shown += "<EOF>";
    }
  }
  return shown;
}

TEST(ConsoleInputDecoder, HandsOutUtf8AndEndsTheInputAtALineThatBeginsWithCtrlZ) {
  struct Case {
    std::vector<std::u16string> reads;
    std::string expected;
  };
  const Case cases[] = {
      {{u"p\u00e4ssw\u00f6rd\r\n"}, "p\xc3\xa4ssw\xc3\xb6rd\n"},
      {{u"\u20ac\r\n"}, "\xe2\x82\xac\n"},
      // A pair cut between two reads, and one in a read of its own.
      {{u"a\xd83d", u"\xde00!\r\n"}, "a\xf0\x9f\x98\x80!\n"},
      {{u"\xd83d\xde00"}, "\xf0\x9f\x98\x80"},
      // A lone half of a pair stands for U+FFFD; what follows it is kept.
      {{u"\xd83dx\r\n"}, "\xef\xbf\xbdx\n"},
      {{u"\xd83d", u"\r\n"}, "\xef\xbf\xbd\n"},
      {{u"\xde00x"}, "\xef\xbf\xbdx"},
      // Ctrl-Z first on a line is the end, the rest of that line dropped; the next line is
      // input again.
      {{u"\x1a\r\n"}, "<EOF>"},
      {{u"\x1a\r\n", u"next\r\n"}, "<EOF>next\n"},
      {{u"\x1arest\r\n", u"x\r\n"}, "<EOF>x\n"},
      {{u"\x1arest", u" more\r\n", u"x\r\n"}, "<EOF>x\n"},
      {{u"one\r\n\x1a\r\ntwo\r\n"}, "one\n<EOF>two\n"},
      {{u"\r\n\x1a\r\n"}, "\n<EOF>"},
      // Anywhere else it is a character of the line.
      {{u"ab\x1az\r\n"}, "ab\x1az\n"},
      {{u"ab", u"\x1a\r\n"}, "ab\x1a\n"},
      // "\r" is dropped wherever it stands, as it was from the console's bytes.
      {{u"a\rb\r\n"}, "ab\n"},
  };
  for (const Case& c : cases) {
    std::string shown_reads;
    for (const auto& read : c.reads) shown_reads += std::to_string(read.size()) + " ";
    EXPECT_EQ(Decode(c.reads), c.expected) << "reads of " << shown_reads << "units";
  }
}

}  // namespace
}  // namespace zt::platform
