#include "sdk/terminal/color.h"

#include <atomic>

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
  static std::atomic<bool> on{ColorsEnabled()};
  return on;
}

}  // namespace

std::string ColorizeBold(std::string_view text, Color color) {
  if (!ColorOn().load(std::memory_order_relaxed)) return std::string(text);
  std::string out = "\x1b[1;";
  out += std::to_string(color);
  out += 'm';
  out += text;
  out += "\x1b[0m";
  return out;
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

std::string Decolorize(std::string_view text) { return toolkit::Decolorize(text); }

std::string& ColorSettingValue() {
  static std::string* value = new std::string();
  return *value;
}

bool DecideColors(const std::optional<std::string>& environment_value,
                  std::string_view setting_value, bool stdout_was_terminal) {
  std::string_view variable = environment_value ? std::string_view(*environment_value) : "";
  if (variable == "false") return false;
  if (setting_value == "false" && variable != "true") return false;
  if (setting_value == "true" || variable == "true") return true;
  return stdout_was_terminal;
}

bool ColorsEnabled() {
  return DecideColors(platform::GetEnv("ZANTREL_COLOR"), ColorSettingValue(), StdoutWasTerminal());
}

void InitColorSupport() { ColorOn().store(ColorsEnabled(), std::memory_order_relaxed); }

}  // namespace zt::sdk::terminal
