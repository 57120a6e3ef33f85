#include <algorithm>

#include "cmdline/app.h"
#include "infra_plugin/commands/hardware/hardware_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/utils/utils.h"
#include "platform/files.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::hardware {

using i18n::T;

namespace {

Error Usage(std::string message) { return cmdline::NewExitError(std::move(message), 1); }

bool AllowedSpeed(int speed) {
  static constexpr int kSpeeds[] = {0, 10, 100, 1000, 10000};
  return std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) != std::end(kSpeeds);
}

// The API's JSON would carry other bytes as replacement characters, not as sent.
bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    auto rune = toolkit::DecodeRune(text, at);
    if (!rune.valid) return false;
    at += rune.size;
  }
  return true;
}

}  // namespace

Status EditCommand::Run(cmdline::Context& context) {
  auto id = HardwareIdArgument(context);
  if (!id) return Fail(id.error());
  if (context.IsSet("userdata") && context.IsSet("userfile")) {
    return Fail(Usage(T("Incorrect Usage: [-u|--userdata] is not allowed with [-F|--userfile].")));
  }
  int public_speed = context.Int("public-speed");
  if (!AllowedSpeed(public_speed)) {
    return Fail(Usage(T("Incorrect Usage: Public network interface speed must be in: 0, 10, 100, "
                        "1000, 10000 (Mbps).")));
  }
  int private_speed = context.Int("private-speed");
  if (!AllowedSpeed(private_speed)) {
    return Fail(Usage(T("Incorrect Usage: Private network interface speed must be in: 0, 10, 100, "
                        "1000, 10000 (Mbps).")));
  }
  std::string tags;
  if (context.IsSet("tag")) tags = utils::StringSliceToString(context.StringList("tag"));
  std::string user_data = context.String("userdata");
  if (context.IsSet("userfile")) {
    std::string path = context.String("userfile");
    auto content = platform::ReadWholeFile(path);
    if (!content) {
      return Fail(Usage(T("Failed to read user data file: {{.File}}.\n", {{"File", path}}) +
                        content.error().message()));
    }
    user_data = std::move(*content);
  }
  if (!IsUtf8(user_data)) return Fail(Usage(T("User data must be UTF-8 text.")));

  auto results = HardwareManager.Edit(*id, user_data, context.String("hostname"),
                                      context.String("domain"), "", tags, public_speed,
                                      private_speed);
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < results.Succeeded.size(); ++i) {
    if (results.Succeeded[i]) {
      UI.Ok();
      UI.Say(results.Messages[i]);
    } else {
      failures.push_back(results.Messages[i]);
    }
  }
  if (!failures.empty()) return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
