// The column aligner of the help output (an elastic tab stop writer).
//
// Input lines are cut into cells at every tab; a cell is "terminated" by its tab, and the text
// after a line's last tab is not part of any column. Column c of a run of consecutive lines
// that all have a terminated cell c is as wide as its widest cell plus `padding` (at least
// `min_width`); each terminated cell is written without its tab and filled out to that width.
// A line with fewer cells ends the run of the columns it lacks, so separate blocks of a help
// text line up on their own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::toolkit {

struct ColumnAlignOptions {
  std::size_t min_width = 1;  // minimal cell width, padding included
  std::size_t tab_width = 8;  // used only when pad_char is '\t'
  std::size_t padding = 2;    // blanks added to the widest cell of a column
  char pad_char = ' ';
  // Measure of a cell; the help printer counts characters (an invalid byte is one).
  std::size_t (*width)(std::string_view) = nullptr;  // nullptr: RuneCount
};

// Aligns `text` (line feeds separate lines; a last line without line feed is kept so).
// Example: AlignColumns("a\tx\nbcd\ty\n") == "a    x\nbcd  y\n".
std::string AlignColumns(std::string_view text, const ColumnAlignOptions& options = {});

}  // namespace zt::toolkit
