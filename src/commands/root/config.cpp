/*
 * Writes one setting to the CLI config, or lists the current ones. Run goes through a fixed flag
 * order, and the first flag present picks the one handler whose status becomes the result, so a
 * call changes at most one setting. Handlers that restrict their value check it before calling the
 * setter, so a refused value leaves the config as it was. Version check and usage statistics are
 * stored as "disabled" while the flags and the list speak of "enabled", so both sides invert them.
 */
#include "commands/root/config.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::root {
namespace {

// The flags in the order in which the first given one is applied.
constexpr std::array<std::string_view, 7> kFlagOrder = {
    "http-timeout", "trace", "color", "locale", "list", "check-version", "usage-stats-collect"};

// The truth values the two switches accept.
std::optional<bool> ParseTruth(std::string_view text) {
  // The spellings are matched exactly: "yes", "tRUE" or "true " fit neither list and give no
  // value, which the callers turn into a usage error.
  for (std::string_view yes : {"1", "t", "T", "TRUE", "true", "True"}) {
    if (text == yes) return true;
  }
  for (std::string_view no : {"0", "f", "F", "FALSE", "false", "False"}) {
    if (text == no) return false;
  }
  return std::nullopt;
}

class Config final : public Command {
 public:
  explicit Config(SharedServices& services) : ui_(services.UI()), config_(services.Config()) {}

  Status Run(cmdline::Context& context) override {
    // The order of kFlagOrder decides, not the order typed: "--locale CLEAR --trace true" sets the
    // trace and leaves the locale alone.
    for (std::string_view flag : kFlagOrder) {
      // Asks for presence and not for the value, so "--http-timeout 0" still reaches its handler.
      if (!context.IsSet(flag)) continue;
      if (flag == "http-timeout") return setHTTPTimeout(context);
      if (flag == "trace") return setTrace(context);
      if (flag == "color") return setColorEnabled(context);
      if (flag == "locale") return setLocale(context);
      // Stands behind four setters and before two: "--list --color true" sets the color and prints
      // no list, while "--list --check-version true" prints the list and sets nothing.
      if (flag == "list") return list();
      if (flag == "check-version") return setCheckVersionEnabled(context);
      // The only entry left is "usage-stats-collect". A name added to kFlagOrder needs its own
      // test above, or it would end up here.
      return setUsageStatsEnabled(context);
    }
    // Reached when no flag is present, so a bare "config" is a usage error and not a listing.
    return Fail(runtime::error_kinds::ErrInvalidUsage());
  }

 private:
  Status setHTTPTimeout(const cmdline::Context& context) {
    std::int64_t seconds = context.Int64("http-timeout");
    // Only negative values are refused; 0 is stored like any other number.
    if (seconds < 0) return Fail(runtime::error_kinds::ErrInvalidUsage());
    config_.SetHTTPTimeout(seconds);
    return {};
  }

  Status setTrace(const cmdline::Context& context) {
    // Stored without a check, because besides "true" and "false" any text may be a file path.
    config_.SetTrace(context.String("trace"));
    return {};
  }

  Status setColorEnabled(const cmdline::Context& context) {
    std::string value = context.String("color");
    // Stricter than ParseTruth: the setter takes the text itself, so "1" or "TRUE" is refused here
    // though the two switches below accept it.
    if (value != "true" && value != "false") return Fail(runtime::error_kinds::ErrInvalidUsage());
    config_.SetColorEnabled(value);
    return {};
  }

  Status setLocale(const cmdline::Context& context) {
    std::string locale = context.String("locale");
    // Handled before the search, as the word is a command and not a locale. The match is exact, so
    // "clear" goes on to the search like any other name.
    if (locale == "CLEAR") {
      config_.SetLocale("");
      return {};
    }
    std::vector<std::string> known;
    // `known` grows as the search goes on, so it is complete only when nothing matched, the one
    // case in which the error message needs it. The comparison heeds case.
    for (std::string_view supported : runtime::i18n::kSupportedLocales) {
      if (locale == supported) {
        config_.SetLocale(locale);
        return {};
      }
      known.emplace_back(supported);
    }
    return Fail(runtime::i18n::T(
        "Could not find locale '{{.Locale}}'. The known locales are:\n\n{{.SupportedLocales}}",
        {{"Locale", sdk::terminal::EntityNameColor(locale)},
         {"SupportedLocales", toolkit::Join(known, "\n")}}));
  }

  Status setCheckVersionEnabled(const cmdline::Context& context) {
    auto enabled = ParseTruth(context.String("check-version"));
    if (!enabled) return Fail(runtime::error_kinds::ErrInvalidUsage());
    // The config holds the opposite of the flag: "--check-version false" parses to false and
    // stores disabled as true.
    config_.SetCheckCLIVersionDisabled(!*enabled);
    return {};
  }

  Status setUsageStatsEnabled(const cmdline::Context& context) {
    auto enabled = ParseTruth(context.String("usage-stats-collect"));
    if (!enabled) return Fail(runtime::error_kinds::ErrInvalidUsage());
    config_.SetUsageStatsDisabled(!*enabled);
    return {};
  }

  Status list() {
    auto table = ui_.Table({runtime::i18n::T("Name"), runtime::i18n::T("Value")});
    printConfig(*table, runtime::i18n::T("Color enabled"), config_.ColorEnabled());
    printConfig(*table, runtime::i18n::T("HTTP timeout (Second)"),
                std::to_string(config_.HTTPTimeout()));
    printConfig(*table, runtime::i18n::T("Trace"), config_.Trace());
    printConfig(*table, runtime::i18n::T("User locale"), config_.Locale());
    // Inverted back, so that the list shows the same word the user would pass to the flag.
    printConfig(*table, runtime::i18n::T("Check CLI version enabled"),
                config_.CheckCLIVersionDisabled() ? "false" : "true");
    printConfig(*table, runtime::i18n::T("Collecting usage statistics enabled"),
                config_.UsageStatsDisabled() ? "false" : "true");
    table->Print();
    return {};
  }

  static void printConfig(sdk::terminal::Table& table, const std::string& name,
                          const std::string& value) {
    // An empty value is shown as "-", so that a setting without one is still visible in its row.
    table.Add({name, value.empty() ? "-" : value});
  }

  sdk::terminal::UI& ui_;
  sdk::configuration::core_config::ReadWriter& config_;
};

}  // namespace

// A flag defined here but absent from kFlagOrder would parse and then never be applied. The two
// switches are string flags, so ParseTruth decides which spellings they take.
constexpr runtime::command_registry::FlagDefinition kConfigFlags[] = {
    {.Name = "http-timeout",
     .Kind = cmdline::FlagKind::kInt64,
     .Usage = "Timeout for HTTP requests",
     .Value = "60"},
    {.Name = "trace", .Kind = cmdline::FlagKind::kString, .Usage = "Trace HTTP requests"},
    {.Name = "color", .Kind = cmdline::FlagKind::kString, .Usage = "Enable or disable color"},
    {.Name = "locale",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Set default locale. If LOCALE is CLEAR, previous locale is deleted."},
    {.Name = "check-version",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Enable or disable version check when setting API endpoint or logging in."},
    {.Name = "usage-stats-collect",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Enable or disable CLI collecting usage statistics for analytics."},
    {.Name = "list", .Kind = cmdline::FlagKind::kBool, .Usage = "List all configurations"},
};

constexpr CommandDefinition kConfig = {
    .Metadata = {.Name = "config",
                 .Description = "Write default values to the config",
                 .Usage =
                     "${COMMAND_NAME} config [--http-timeout TIMEOUT_IN_SECONDS] [--trace true "
                     "| false | path/to/file] [--color true | false] [--locale (LOCALE | CLEAR)] "
                     "[--check-version (true | false)] [--usage-stats-collect (true | false)] "
                     "| --list",
                 .Flags = kConfigFlags},
    .Make = &Make<Config>,
};

}  // namespace zt::commands::root
