// How many terminal columns a text takes.
//
// Two rules live here. The console table measures with its own fixed rule
// (CalculateStringWidth after Decolorize), kept as it is so that tables line up the same way
// everywhere. DisplayWidth is the general rule (colour/escape sequences skipped, East Asian
// wide characters two columns, combining marks none) for new code that wants the terminal's
// real width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::toolkit {

// Removes every colour sequence of the form ESC "[" [d[d][;d[d]]] ("m" | "|" | "K"), the
// exact pattern the console's colour functions produce; a sequence with three-digit
// parameters, or any other escape sequence, is left in place.
std::string Decolorize(std::string_view text);

// The console table's width rule: a character whose UTF-8 form takes three bytes
// (U+0800..U+FFFF) counts 2 columns; every other character, and every byte that starts no
// valid character, counts 1. Colour sequences are counted too: call Decolorize first.
std::size_t CalculateStringWidth(std::string_view text);

// CalculateStringWidth(Decolorize(text)): the measure of a table cell.
std::size_t TableCellWidth(std::string_view text);

// General terminal width: ANSI escape sequences (CSI, OSC and two-byte escapes) and C0/C1
// controls take 0 columns, combining marks and zero-width characters 0, East Asian Wide and
// Fullwidth characters 2, everything else (an invalid byte included) 1.
std::size_t DisplayWidth(std::string_view text);

// Width of one character under the general rule (0, 1 or 2); controls count 0.
int RuneDisplayWidth(char32_t rune);

}  // namespace zt::toolkit
