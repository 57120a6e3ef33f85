/*
 * Decides whether console text is coloured and builds the coloured text. InitColorSupport stores
 * the decision in one atomic flag, which the colouring functions read on each call. They write the
 * process's mark where the escape sequence would start, and AppendResolvingColorMarks later swaps
 * the marks for real sequences. A change to the setting therefore has no effect on colouring until
 * InitColorSupport runs again.
 */
#include "sdk/terminal/color.h"

#include <atomic>
#include <random>

#include "platform/env.h"
#include "platform/terminal.h"
#include "toolkit/display_width.h"

namespace zt::sdk::terminal {
namespace {

bool StdoutWasTerminal() {
  static const bool was_terminal = platform::IsTerminal(platform::Stream::kStdout);
  return was_terminal;
}

// The colouring hook: either colours or is the identity. Decided once when first used
// (with only the variable and the terminal flag known) and again by each InitColorSupport.
std::atomic<bool>& ColorOn() {
  // The initial value reads ColorSettingValue() as it stands at first use, so colouring before the
  // setting is loaded goes by whatever it holds then.
  static std::atomic<bool> on{ColorsEnabled()};
  return on;
}

// The stand-in for ESC "[" in our colours: a private-use character and 16 random hex
// digits, made once per process. No control character is in it, so escaping outside text
// leaves it alone, and no server can know it in advance.
const std::string& ColorMark() {
  // Allocated and never freed, so the mark stays valid for code that runs while static objects are
  // destroyed.
  static const std::string* mark = [] {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string text = "\xee\x80\x80";
    for (int i = 0; i < 4; ++i) {
      unsigned word = device();
      // Takes the low 16 bits of each word, four bits to a digit: four words give the 16 digits.
      for (int k = 0; k < 4; ++k, word >>= 4) text += kHex[word & 15];
    }
    return new std::string(text);
  }();
  return *mark;
}

}  // namespace

std::string ColorizeBold(std::string_view text, Color color) {
  // Relaxed order is enough: the flag publishes no other data.
  if (!ColorOn().load(std::memory_order_relaxed)) return std::string(text);
  const std::string& mark = ColorMark();
  std::string out = mark + "1;";
  out += std::to_string(color);
  out += 'm';
  out += text;
  out += mark;
  out += "0m";
  return out;
}

// Both pieces come from one reading of the flag, so a switch between printing them cannot leave a
// colour open.
ColorBrackets BoldColorBrackets(Color color) {
  if (!ColorOn().load(std::memory_order_relaxed)) return {};
  const std::string& mark = ColorMark();
  return {mark + "1;" + std::to_string(color) + 'm', mark + "0m"};
}

std::string ResolveColorMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendResolvingColorMarks(&out, text);
  return out;
}

// Appends after what *out already holds. The text must not be a view into *out, whose storage may
// move as it grows.
void AppendResolvingColorMarks(std::string* out, std::string_view text) {
  const std::string& mark = ColorMark();
  std::size_t start = 0;
  while (true) {
    std::size_t found = text.find(mark, start);
    if (found == std::string_view::npos) break;
    out->append(text.substr(start, found - start));
    *out += "\x1b[";
    start = found + mark.size();
  }
  out->append(text.substr(start));
}

std::string HeaderColor(std::string_view text) { return ColorizeBold(text, kHeaderColorCode); }
std::string CommandColor(std::string_view text) { return ColorizeBold(text, kCommandColorCode); }
std::string FailureColor(std::string_view text) { return ColorizeBold(text, kFailureColorCode); }
std::string SuccessColor(std::string_view text) { return ColorizeBold(text, kSuccessColorCode); }
std::string EntityNameColor(std::string_view text) {
  return ColorizeBold(text, kEntityNameColorCode);
}
std::string PromptColor(std::string_view text) { return ColorizeBold(text, kPromptColorCode); }
std::string TableContentHeaderColor(std::string_view text) {
  return ColorizeBold(text, kTableContentHeaderColorCode);
}
std::string WarningColor(std::string_view text) { return ColorizeBold(text, kWarningColorCode); }

std::string Decolorize(std::string_view text) {
  // The marks are resolved first so that marked and real sequences are removed by the same pass.
  return toolkit::Decolorize(ResolveColorMarks(text));
}

// A plain string without a lock: it must not be written while another thread may call
// ColorsEnabled.
std::string& ColorSettingValue() {
  static std::string* value = new std::string();
  return *value;
}

bool DecideColors(const std::optional<std::string>& environment_value,
                  std::string_view setting_value, bool stdout_was_terminal) {
  std::string_view variable = environment_value ? std::string_view(*environment_value) : "";
  if (variable == "false") return false;
  // With the setting "false" and the variable "true" this line is passed and the next returns
  // true. A variable such as "1" or "FALSE" matches nothing and counts as unset.
  if (setting_value == "false" && variable != "true") return false;
  if (setting_value == "true" || variable == "true") return true;
  return stdout_was_terminal;
}

bool ColorsEnabled() {
  return DecideColors(platform::GetEnv("ZANTREL_COLOR"), ColorSettingValue(), StdoutWasTerminal());
}

void InitColorSupport() { ColorOn().store(ColorsEnabled(), std::memory_order_relaxed); }

}  // namespace zt::sdk::terminal
