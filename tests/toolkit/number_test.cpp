/*
 * Checks how text becomes numbers and booleans and how doubles become text again. The parsers
 * return a Result: a value on success, or an error whose message quotes the input and says either
 * "invalid syntax" or "value out of range". Tables of accepted input sit beside lists of refused
 * input, so the edge between them is fixed from both sides. The formatting tests cover a plain
 * form without exponent and a form chosen by a verb letter and precision, and the last test joins
 * both halves by parsing what was formatted.
 */
#include "toolkit/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zt::toolkit {
namespace {

// Leading zeros do not change the base here: "007" is 7, while the base-prefix variant further
// down reads "010" as octal 8.
TEST(ParseInt64, ReadsDecimalWithOptionalSign) {
  struct Case {
    const char* text;
    std::int64_t want;
  } cases[] = {
      {"42", 42},
      {"+7", 7},
      {"-5", -5},
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) {
    Result<std::int64_t> got = ParseInt64(c.text);
    // The message after << is evaluated only when the assertion fails, so error() is not called on
    // a successful result.
    ASSERT_TRUE(got) << c.text << ": " << got.error().message();
    EXPECT_EQ(*got, c.want) << c.text;
  }
}

// Input must be used up to the last character: surrounding blanks, a fraction, an exponent or a
// hex prefix are syntax errors. Well-formed digits that do not fit give the range error instead,
// starting one past each limit.
TEST(ParseInt64, RefusesBlanksTrailingTextAndOverflow) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "parsing \"\": invalid syntax"},
      {" 42", "parsing \" 42\": invalid syntax"},
      {"42 ", "parsing \"42 \": invalid syntax"},
      {"4 2", "parsing \"4 2\": invalid syntax"},
      {"42x", "parsing \"42x\": invalid syntax"},
      {"+", "parsing \"+\": invalid syntax"},
      {"--1", "parsing \"--1\": invalid syntax"},
      {"1.0", "parsing \"1.0\": invalid syntax"},
      {"1e3", "parsing \"1e3\": invalid syntax"},
      {"0x10", "parsing \"0x10\": invalid syntax"},
      {"9223372036854775808", "parsing \"9223372036854775808\": value out of range"},
      {"-9223372036854775809", "parsing \"-9223372036854775809\": value out of range"},
      {"99999999999999999999999", "parsing \"99999999999999999999999\": value out of range"},
  };
  for (const Case& c : cases) {
    Result<std::int64_t> got = ParseInt64(c.text);
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().message(), c.message);
    // Syntax and range failures share the same kind, so a caller that must tell them apart needs
    // the detail checked in the next test.
    EXPECT_TRUE(got.error().Is(ErrorKind::kParse));
  }
}

TEST(ParseInt64, TellsRangeFromSyntaxInTheDetail) {
  Result<std::int64_t> range = ParseInt64("9223372036854775808");
  // Detail yields a pointer, so it is checked against null before the reason is read through it.
  ASSERT_NE(range.error().Detail<NumberParseFailure>(), nullptr);
  EXPECT_EQ(range.error().Detail<NumberParseFailure>()->reason, NumberParseFailure::Reason::kRange);
  Result<std::int64_t> syntax = ParseInt64("x");
  EXPECT_EQ(syntax.error().Detail<NumberParseFailure>()->reason,
            NumberParseFailure::Reason::kSyntax);
}

TEST(ParseInt, KeepsToThirtyTwoBits) {
  EXPECT_EQ(*ParseInt("-2147483648"), std::numeric_limits<int>::min());
  // 2147483648 would fit in 64 bits but is one above the largest 32-bit int, so it is refused as
  // out of range and not wrapped.
  EXPECT_EQ(ParseInt("2147483648").error().message(), "parsing \"2147483648\": value out of range");
}

// Even a plus sign is refused, unlike in ParseInt64. The failing number is 2^64, one above the
// largest value.
TEST(ParseUint64, TakesDigitsOnly) {
  EXPECT_EQ(*ParseUint64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(ParseUint64("18446744073709551616"));
  EXPECT_FALSE(ParseUint64("+1"));
  EXPECT_FALSE(ParseUint64("-1"));
  EXPECT_FALSE(ParseUint64(""));
}

// An optional sign comes first, then 0x or 0X selects hex and a leading 0 selects octal: "+017" is
// 8 + 7 = 15 and "-0x10" is -16. Anything else is decimal.
TEST(ParseInt64WithBasePrefix, FollowsThePrefix) {
  struct Case {
    const char* text;
    std::int64_t want;
  } cases[] = {
      {"0x1F", 31}, {"0X1f", 31},   {"010", 8},
      {"0", 0},     {"-0x10", -16}, {"+017", 15},
      {"123", 123}, {"00", 0},      {"-9223372036854775808", INT64_MIN},
  };
  for (const Case& c : cases) {
    Result<std::int64_t> got = ParseInt64WithBasePrefix(c.text);
    ASSERT_TRUE(got) << c.text << ": " << got.error().message();
    EXPECT_EQ(*got, c.want) << c.text;
  }
  // "08" fails because the leading 0 selects octal, where 8 is no digit, and "0x" because no digit
  // follows. Binary and 0o prefixes and digit separators are not accepted.
  for (const char* bad : {"0x", "08", "0b101", "0o17", "1_000", "1e3", " 1", "0x1G", ""}) {
    EXPECT_FALSE(ParseInt64WithBasePrefix(bad)) << bad;
  }
  // This is 2^63, one above the signed maximum. The message quotes the text with its prefix, as
  // the caller gave it.
  EXPECT_EQ(ParseInt64WithBasePrefix("0x8000000000000000").error().message(),
            "parsing \"0x8000000000000000\": value out of range");
}

TEST(ParseUint64WithBasePrefix, ReadsHexOctalAndDecimalWithoutSign) {
  EXPECT_EQ(*ParseUint64WithBasePrefix("0xFFFFFFFFFFFFFFFF"),
            std::numeric_limits<std::uint64_t>::max());
  // 7 * 64 + 5 * 8 + 5 = 493.
  EXPECT_EQ(*ParseUint64WithBasePrefix("0755"), 493u);
  EXPECT_EQ(*ParseUint64WithBasePrefix("12"), 12u);
  EXPECT_FALSE(ParseUint64WithBasePrefix("-1"));
  EXPECT_FALSE(ParseUint64WithBasePrefix("0x10000000000000000"));
}

TEST(ParseBool, AcceptsExactlyTheTruthWords) {
  for (const char* yes : {"1", "t", "T", "TRUE", "true", "True"}) {
    ASSERT_TRUE(ParseBool(yes)) << yes;
    EXPECT_TRUE(*ParseBool(yes)) << yes;
  }
  for (const char* no : {"0", "f", "F", "FALSE", "false", "False"}) {
    // Two layers are tested: the Result must be a success, and the value inside must be false.
    // Checking only one would mix up "no" as an answer with a refused text.
    ASSERT_TRUE(ParseBool(no)) << no;
    EXPECT_FALSE(*ParseBool(no)) << no;
  }
  // Case is not folded freely: "tRUE" and "TrUe" fail, though lower case, upper case and a capital
  // first letter pass.
  for (const char* bad : {"yes", "no", "tRUE", "TrUe", " true", "true ", "", "2", "y"}) {
    EXPECT_FALSE(ParseBool(bad)) << bad;
  }
  EXPECT_EQ(ParseBool("yes").error().message(), "parsing \"yes\": invalid syntax");
}

// Underflow is no error: "1e-400" gives 0, whereas "1e309" in the next test is refused as out of
// range. A point may lack digits on one side, as in "+.5" and "5.".
TEST(ParseFloat, ReadsDecimalNumbersAndNumberWords) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"1e3", 1000},
      {"12.5", 12.5},
      {"-3.9", -3.9},
      {"+.5", 0.5},
      {"5.", 5},
      {"1E-2", 0.01},
      {"0", 0},
      {"1e-400", 0},
      {"5e-324", 4.9406564584124654e-324},
      {"Inf", INFINITY},
      {"+inf", INFINITY},
      {"-Infinity", -INFINITY},
      {"INFINITY", INFINITY},
  };
  for (const Case& c : cases) {
    Result<double> got = ParseFloat(c.text);
    ASSERT_TRUE(got) << c.text << ": " << got.error().message();
    EXPECT_EQ(*got, c.want) << c.text;
  }
  // NaN compares unequal to itself, so it cannot stand in the table and is tested with isnan.
  for (const char* nan : {"NaN", "nan", "nAN"}) {
    ASSERT_TRUE(ParseFloat(nan)) << nan;
    EXPECT_TRUE(std::isnan(*ParseFloat(nan))) << nan;
  }
}

// Infinity takes a sign but NaN does not. Hex floats, a lone point and an exponent without digits
// are syntax errors.
TEST(ParseFloat, RefusesBlanksTrailingTextAndOverflow) {
  for (const char* bad : {"", " 1", "1 ", "abc", "1e", "1e+", ".", "-", "0x1p3", "1,5", "infx",
                          "in", "-nan", "1_0", "e5"}) {
    Result<double> got = ParseFloat(bad);
    ASSERT_FALSE(got) << bad;
    EXPECT_EQ(got.error().message(), std::string("parsing \"") + bad + "\": invalid syntax");
  }
  EXPECT_EQ(ParseFloat("1e309").error().message(), "parsing \"1e309\": value out of range");
  EXPECT_EQ(ParseFloat("-1e309").error().message(), "parsing \"-1e309\": value out of range");
}

TEST(FormatFloatPlain, WritesShortestDigitsWithoutExponent) {
  struct Case {
    double value;
    const char* want;
  } cases[] = {
      {1.5, "1.5"},
      {3, "3"},
      {1e21, "1000000000000000000000"},
      {0.1, "0.1"},
      {1e-7, "0.0000001"},
      {-2.25, "-2.25"},
      {0, "0"},
      {123456789012345680, "123456789012345680"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloatPlain(c.value), c.want) << c.value;
}

// Precision -1 asks for the shortest digits that read back. With 'g' and -1, an exponent appears
// from 1e+06 up and below 0.0001; a given precision counts significant digits, so 123456 at 3
// becomes 1.23e+05. With 'f' it counts decimals and keeps zeros, as in 12.50. Exact ties go to the
// even digit (0.125 to 0.12, 0.5 to 0, 1.5 to 2), while 2.675 gives 2.67 because the stored double
// lies slightly below it.
TEST(FormatFloat, FollowsTheVerbRules) {
  struct Case {
    double value;
    char format;
    int precision;
    const char* want;
  } cases[] = {
      {1000000, 'g', -1, "1e+06"},
      {123456, 'g', -1, "123456"},
      {1234567, 'g', -1, "1.234567e+06"},
      {0.0001, 'g', -1, "0.0001"},
      {0.00001, 'g', -1, "1e-05"},
      {1.5, 'g', -1, "1.5"},
      {0, 'g', -1, "0"},
      {100, 'g', 5, "100"},
      {1.5, 'g', 5, "1.5"},
      {123456, 'g', 3, "1.23e+05"},
      {12.5, 'f', 2, "12.50"},
      {0.125, 'f', 2, "0.12"},
      {2.675, 'f', 2, "2.67"},
      {1.005, 'f', 0, "1"},
      {0.5, 'f', 0, "0"},
      {1.5, 'f', 0, "2"},
      {1e21, 'e', -1, "1e+21"},
      {1e-7, 'e', -1, "1e-07"},
      {1234.5, 'e', 2, "1.23e+03"},
      {1e100, 'e', 0, "1e+100"},
      {0, 'e', -1, "0e+00"},
      {NAN, 'g', -1, "NaN"},
      {INFINITY, 'f', 2, "+Inf"},
      {-INFINITY, 'g', -1, "-Inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.value, c.format, c.precision), c.want)
        << c.value << " " << c.format << c.precision;
  }
}

// The values include the largest double and the smallest subnormal, whose 'f' form needs 324
// decimals, so both the formatter and ParseFloat must cope with very long text.
TEST(FormatFloat, RoundTripsEveryShortestForm) {
  for (double v : {0.1, 1.0 / 3, 2.5e-300, 1.7976931348623157e308, 5e-324, 123.456}) {
    for (char format : {'f', 'e', 'g'}) {
      std::string text = FormatFloat(v, format, -1);
      ASSERT_TRUE(ParseFloat(text)) << text;
      EXPECT_EQ(*ParseFloat(text), v) << text;
    }
  }
}

}  // namespace
}  // namespace zt::toolkit
