// Colours of console output. Every colour function wraps its text in a bold ANSI colour
// sequence when colour is on and gives it back unchanged when it is off. One process-wide
// decision, made by InitColorSupport, switches all of them.
//
// Until it is printed, a colour is held as a mark that only this process knows (a random
// token in place of ESC "["): a name from a reply may hold ESC "[31m" itself, and the
// printing side must tell our colours from such text. The UI's output turns every raw
// control character into a visible escape and then the marks into colour sequences
// (ResolveColorMarks); anything else that prints coloured text resolves the marks itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt::sdk::terminal {

using Color = unsigned;

inline constexpr Color kHeaderColorCode = 39;
inline constexpr Color kCommandColorCode = 33;
inline constexpr Color kFailureColorCode = 31;
inline constexpr Color kSuccessColorCode = 32;
inline constexpr Color kEntityNameColorCode = 36;
inline constexpr Color kPromptColorCode = 36;
inline constexpr Color kTableContentHeaderColorCode = 36;
inline constexpr Color kWarningColorCode = 35;

// ESC "[1;" code "m" text ESC "[0m" (with the marks for ESC "[") with colour on; the text
// unchanged with colour off.
std::string ColorizeBold(std::string_view text, Color color);

// What ColorizeBold puts before and after every text (marks, not resolved): empty with
// colour off. For printers that write the pieces one after another.
struct ColorBrackets {
  std::string open;
  std::string close;
};
ColorBrackets BoldColorBrackets(Color color);

// The text with every colour mark of this process turned into ESC "[".
std::string ResolveColorMarks(std::string_view text);
// The same appended to *out.
void AppendResolvingColorMarks(std::string* out, std::string_view text);

std::string HeaderColor(std::string_view text);
std::string CommandColor(std::string_view text);
std::string FailureColor(std::string_view text);
std::string SuccessColor(std::string_view text);
std::string EntityNameColor(std::string_view text);
std::string PromptColor(std::string_view text);
std::string TableContentHeaderColor(std::string_view text);
std::string WarningColor(std::string_view text);

// The text without the colour sequences ESC "[" [d[d][;d[d]]] ("m" | "|" | "K"), marked or
// resolved.
std::string Decolorize(std::string_view text);

// The configured ColorEnabled value; start-up paths set it, then call InitColorSupport.
std::string& ColorSettingValue();

// The decision for ZANTREL_COLOR, the configured value and whether standard output was a
// terminal at start-up: "false" in the variable turns colour off; "false" in the setting
// does too unless the variable is "true"; "true" in either turns it on; otherwise the
// terminal decides. All comparisons are exact.
bool DecideColors(const std::optional<std::string>& environment_value,
                  std::string_view setting_value, bool stdout_was_terminal);

// DecideColors for the process: ZANTREL_COLOR, ColorSettingValue() and the start-up
// terminal flag (taken once, on first use).
bool ColorsEnabled();

// Makes the colour functions colour or not, by ColorsEnabled().
void InitColorSupport();

}  // namespace zt::sdk::terminal
