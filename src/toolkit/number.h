// Reading numbers and truth values from text, and writing floating-point numbers, by the
// rules the configuration files, prompts and API replies use. Every reader takes the whole
// text: blanks, trailing characters and values that do not fit are refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {

// Why a number could not be read; attached to the kParse error as its detail.
struct NumberParseFailure : ErrorDetail {
  enum class Reason { kSyntax, kRange };
  Reason reason = Reason::kSyntax;
  std::string input;
  NumberParseFailure(Reason r, std::string text) : reason(r), input(std::move(text)) {}
};

// Decimal integers with an optional leading '+' or '-'. Failures read
// `parsing "<text>": invalid syntax` or `parsing "<text>": value out of range`.
Result<int> ParseInt(std::string_view text);
Result<std::int64_t> ParseInt64(std::string_view text);
// Decimal digits only: no sign at all.
Result<std::uint64_t> ParseUint64(std::string_view text);

// Integers whose base follows their prefix: "0x"/"0X" hexadecimal, a leading "0" octal,
// otherwise decimal; an optional sign for the signed form. Nothing else is accepted.
Result<std::int64_t> ParseInt64WithBasePrefix(std::string_view text);
Result<std::uint64_t> ParseUint64WithBasePrefix(std::string_view text);

// "1 t T TRUE true True" and "0 f F FALSE false False", exactly.
Result<bool> ParseBool(std::string_view text);

// A decimal floating-point number (optional sign, fraction and exponent) or "Inf",
// "Infinity" (both with an optional sign) or "NaN" in any letter case. A value too large
// for a double is out of range; one too small to be told from zero reads as zero.
Result<double> ParseFloat(std::string_view text);

// Writes a double like the printf verbs: format 'f' (no exponent), 'e' (d.ddde+XX, at least
// two exponent digits) or 'g' ('e' when the exponent is below -4 or at least the precision,
// else 'f'; no trailing zeros). A precision of -1 asks for the fewest digits that read back
// as the same double; 'g' then switches to 'e' from an exponent of 6 on (1e+06).
// Non-finite values are written "NaN", "+Inf" and "-Inf".
std::string FormatFloat(double value, char format, int precision);

// The fewest digits that read back as the same double, never with an exponent:
// 1.5 -> "1.5", 3 -> "3", 1e21 -> "1000000000000000000000".
std::string FormatFloatPlain(double value);

}  // namespace zt::toolkit
