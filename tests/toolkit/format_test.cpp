/*
 * Runs rows of format, arguments and expected text through FormatArgs, then calls Sprintf,
 * FormatValue, FormatFloatShortest and Quote directly. Each INSTANTIATE block feeds its rows to
 * the one TEST_P body, so a new case needs only a new row. The blocks are split by concern: plain
 * verbs, width and precision, the text %v gives, quoting, and the markers left in the output when
 * arguments and verbs do not match.
 */
#include "toolkit/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zt::toolkit {
namespace {

struct FormatCase {
  const char* format;
  std::vector<FormatArg> args;
  std::string expected;
};

// googletest finds this by argument-dependent lookup when it names a failing row, so it must stay
// in the namespace of FormatCase; without it the row would be shown as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.format << '"'; }

class SprintfTable : public testing::TestWithParam<FormatCase> {};

TEST_P(SprintfTable, FormatsLikeTheMessageFormats) {
  const FormatCase& c = GetParam();
  // The rows hold their formats as run-time pointers, hence the wrapper here, where the Sprintf
  // tests below pass literals.
  EXPECT_EQ(FormatArgs(TrustedFormat(c.format), c.args), c.expected);
}

const double kInf = std::numeric_limits<double>::infinity();

// %x keeps the sign of a negative number in front of its digits, so -255 gives -ff, and spells a
// string byte by byte: h is 68 and i is 69. %c writes a code point as UTF-8, so 0x65E5 comes out
// as three bytes.
INSTANTIATE_TEST_SUITE_P(
    Verbs, SprintfTable,
    testing::Values(FormatCase{"%s and %d", {"abc", 42}, "abc and 42"},
                    FormatCase{"%v|%v|%v", {"x", 7, true}, "x|7|true"}, FormatCase{"%%", {}, "%"},
                    FormatCase{"100%%", {}, "100%"}, FormatCase{"%t", {false}, "false"},
                    FormatCase{"%x %X %#x %x", {255, 255, 255, -255}, "ff FF 0xff -ff"},
                    FormatCase{"%x", {"hi"}, "6869"}, FormatCase{"%o %b", {8, 5}, "10 101"},
                    FormatCase{
                        "%c%c %U %q", {65, 0x65E5, 0x1F600, 65}, "A\xE6\x97\xA5 U+1F600 'A'"},
                    FormatCase{"%T %T %T %T %T %T",
                               {"s", 1, 1.5, true, nullptr, FormatArg::ListOf(1)},
                               "string int float64 bool <nil> []interface {}"},
                    FormatCase{"%T", {FormatArg::Map{}}, "map[string]interface {}"}));

// Width counts characters, not bytes: two three-byte characters under %5s still get three spaces.
// Zeros go between sign and digits, as in -0042, and %.0d prints 0 as nothing. A * takes its width
// from the argument before the value. Rounding uses the stored binary value, with exact ties going
// to the even digit: 2.5 gives 2, 3.5 gives 4 and 0.125 gives 0.12, while 1.005 is stored slightly
// low and gives 1.00.
INSTANTIATE_TEST_SUITE_P(
    WidthAndPrecision, SprintfTable,
    testing::Values(
        FormatCase{"[%5s][%-5s]", {"ab", "ab"}, "[   ab][ab   ]"},
        FormatCase{"[%5s]", {"\xE6\x97\xA5\xE6\x9C\xAC"}, "[   \xE6\x97\xA5\xE6\x9C\xAC]"},
        FormatCase{"%.3s", {"abcdef"}, "abc"},
        FormatCase{"%05d|%05d|%-5d|", {42, -42, 42}, "00042|-0042|42   |"},
        FormatCase{"%+d % d", {5, 5}, "+5  5"}, FormatCase{"%.0d|%.3d", {0, 7}, "|007"},
        FormatCase{"%*d|%-*d|", {5, 42, 4, 7}, "   42|7   |"},
        FormatCase{"%.0f %.0f %.0f", {2.5, 3.5, 1234.56}, "2 4 1235"},
        FormatCase{"%0.2f %.2f %.2f", {12.5, 1.005, 0.125}, "12.50 1.00 0.12"},
        FormatCase{"%6.2f|%08.3f|%5.1f", {-1.5, -3.14159, 3.14159}, " -1.50|-003.142|  3.1"},
        FormatCase{"%f %e %E", {1.0, 1000000.0, 0.00015}, "1.000000 1.000000e+06 1.500000E-04"},
        FormatCase{"%g %.3g %G", {1e-7, 1234.5678, 1e21}, "1e-07 1.23e+03 1E+21"},
        FormatCase{"%+.1e", {12345.0}, "+1.2e+04"}));

// For floats, 123456 and 0.0001 stay plain while 1000000 and 0.000015 take an exponent. Map keys
// come out sorted whatever order they were given in. A verb with its width applies to each element
// of a list, so %5d on 1 and 2 pads both. A Record prints the text given with it, not its fields.
// The last row needs both signed and unsigned 64-bit storage, as neither type holds both limits.
INSTANTIATE_TEST_SUITE_P(
    NaturalTextForm, SprintfTable,
    testing::Values(
        FormatCase{
            "%v %v %v %v", {1000000.0, 1.5e-05, 123456.0, 0.0001}, "1e+06 1.5e-05 123456 0.0001"},
        FormatCase{"%v %v %v %v", {1.0, 2.5, 1e21, 1e20}, "1 2.5 1e+21 1e+20"},
        FormatCase{"%v %v %v", {0.1, -0.0, 1234567.0}, "0.1 -0 1.234567e+06"},
        FormatCase{"%v %v %f %5.1f", {kInf, -kInf, std::nan(""), kInf}, "+Inf -Inf NaN  +Inf"},
        FormatCase{"%v", {nullptr}, "<nil>"}, FormatCase{"%v", {FormatArg()}, "<nil>"},
        FormatCase{"%v", {FormatArg::ListOf("a", "b")}, "[a b]"},
        FormatCase{"%v", {FormatArg::ListOf(1.0, 2.0)}, "[1 2]"},
        FormatCase{"%v", {FormatArg::ListOf()}, "[]"},
        FormatCase{"%v", {FormatArg::Map{{"b", 2}, {"a", 1}}}, "map[a:1 b:2]"},
        FormatCase{"%v",
                   {FormatArg::Map{{"a", nullptr}, {"l", FormatArg::ListOf(nullptr)}}},
                   "map[a:<nil> l:[<nil>]]"},
        FormatCase{"%v", {FormatArg::ListOf(FormatArg::Map{{"k", "v"}})}, "[map[k:v]]"},
        FormatCase{"%5d", {FormatArg::ListOf(1, 2)}, "[    1     2]"},
        FormatCase{"%q", {FormatArg::ListOf("a", "b")}, "[\"a\" \"b\"]"},
        FormatCase{"%v|%s",
                   {FormatArg::Record({{"Name", "force"}}, "--force\tForce"),
                    FormatArg::Record({}, "text")},
                   "--force\tForce|text"},
        FormatCase{
            "%d %v",
            {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()},
            "-9223372036854775808 18446744073709551615"}));

// A control byte with no short escape, or a byte that is not UTF-8, is written as x and two hex
// digits; an unprintable character such as U+00A0 gets u and four. The + flag escapes all
// non-ASCII, with U and eight digits past U+FFFF. The explicit length 3 keeps the final zero byte,
// and the literal is split after ff because the letter a would otherwise join the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Quoting, SprintfTable,
    testing::Values(FormatCase{"%q", {"a\"b\\c"}, "\"a\\\"b\\\\c\""},
                    FormatCase{"%q", {"\n\t\r\a\b\f\v"}, "\"\\n\\t\\r\\a\\b\\f\\v\""},
                    FormatCase{"%q", {std::string("\x01\x7f\0", 3)}, "\"\\x01\\x7f\\x00\""},
                    FormatCase{"%q",
                               {"\xff"
                                "a"},
                               "\"\\xffa\""},
                    FormatCase{"%q", {"\xC3\xA9\xE6\x97\xA5"}, "\"\xC3\xA9\xE6\x97\xA5\""},
                    FormatCase{"%q", {"\xC2\xA0\xE2\x80\xA8"}, "\"\\u00a0\\u2028\""},
                    FormatCase{"%+q", {"\xC3\xA9\xF0\x9F\x98\x80"}, "\"\\u00e9\\U0001f600\""},
                    FormatCase{"Read %q: %v",
                               {"i18n/resources/x.json", "EOF"},
                               "Read \"i18n/resources/x.json\": EOF"}));

// A mismatch leaves a marker in place and the rest is still formatted: in %*d with "w" as width,
// the width is reported and 1 is printed after it. Markers show the type and value of an argument,
// but a null has only <nil>. Unused arguments are listed at the end.
INSTANTIATE_TEST_SUITE_P(Markers, SprintfTable,
                         testing::Values(FormatCase{"%d", {}, "%!d(MISSING)"},
                                         FormatCase{"%d %s", {1}, "1 %!s(MISSING)"},
                                         FormatCase{"%d", {"x"}, "%!d(string=x)"},
                                         FormatCase{"%s", {5}, "%!s(int=5)"},
                                         FormatCase{"%d", {nullptr}, "%!d(<nil>)"},
                                         FormatCase{"%z", {1.5}, "%!z(float64=1.5)"},
                                         FormatCase{"%d", {1, "a"}, "1%!(EXTRA string=a)"},
                                         FormatCase{"x", {1, nullptr}, "x%!(EXTRA int=1, <nil>)"},
                                         FormatCase{"50%", {}, "50%!(NOVERB)"},
                                         FormatCase{"%*d", {"w", 1}, "%!(BADWIDTH)1"},
                                         FormatCase{"%.*d", {"p", 1}, "%!(BADPREC)1"}));

TEST(SprintfTest, TakesLiteralFormatsAndTypedArguments) {
  const std::string name = "box";
  const std::vector<std::string> items = {"a", "b"};
  EXPECT_EQ(Sprintf("%s has %d items: %v", name, 2u, items), "box has 2 items: [a b]");
  EXPECT_EQ(Sprintf("no verbs"), "no verbs");
  // An empty optional prints like a null, a filled one like the value it holds.
  EXPECT_EQ(Sprintf("%v %v", std::optional<int>(), std::optional<int>(3)), "<nil> 3");
}

TEST(SprintfTest, LiteralTextIsNeverReadAsAFormat) {
  const std::string outside = "100% sure %d %s";
  // Read as a format, this text would give MISSING markers for its verbs, as there are no
  // arguments.
  EXPECT_EQ(Sprintf(Literal(outside)), outside);
  EXPECT_EQ(Sprintf("%s", outside), outside);
}

TEST(FormatValueTest, GivesTheNaturalTextForm) {
  EXPECT_EQ(FormatValue(FormatArg("text")), "text");
  EXPECT_EQ(FormatValue(FormatArg(1000000.0)), "1e+06");
  // The first digit stands at 1e-5, below the 0.0001 that still prints plainly, so the exponent
  // form is due.
  EXPECT_EQ(FormatFloatShortest(0.000012345), "1.2345e-05");
  EXPECT_EQ(Quote("tab\there"), "\"tab\\there\"");
}

}  // namespace
}  // namespace zt::toolkit
