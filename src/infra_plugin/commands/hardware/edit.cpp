// "sk hardware edit": sets a server's names, tags, user data and port speeds.
#include <algorithm>
#include <optional>
#include <string>

#include "cmdline/app.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/commands/kit/user_data.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class Edit final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kEditFlags[] = {
    {kString, "H,hostname", "Host portion of the FQDN"},
    {kString, "D,domain", "Domain portion of the FQDN"},
    {kStringList, "g,tag", "Tags to set or empty string to remove all"},
    {kString, "F,userfile", "Read userdata from file"},
    {kString, "u,userdata", "User defined metadata string"},
    {kInt, "p,public-speed", "Public port speed, options are: 0,10,100,1000,10000"},
    {kInt, "v,private-speed", "Private port speed, options are: 0,10,100,1000,10000"},
};

}  // namespace

extern constexpr kit::CommandDefinition kEdit = {
    .Name = "edit",
    .Description = "Edit hardware server details",
    .Usage = "${COMMAND_NAME} sk hardware edit IDENTIFIER [OPTIONS]",
    .Flags = kEditFlags,
    .Run = &kit::Run<Edit>,
};

using i18n::T;

namespace {

// An exact match against the list, not a range: 100 passes, 40 and -10 do not.
bool AllowedSpeed(int speed) {
  static constexpr int kSpeeds[] = {0, 10, 100, 1000, 10000};
  return std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) != std::end(kSpeeds);
}

}  // namespace

Status Edit::Run(cmdline::Context& context) {
  auto id = HardwareIdArgument(context);
  if (!id) return Fail(id.error());
  // IsSet rather than the text decides, so an empty --userdata next to --userfile is refused as
  // well.
  if (context.IsSet("userdata") && context.IsSet("userfile")) {
    return Fail(
        UsageError("Incorrect Usage: [-u|--userdata] is not allowed with [-F|--userfile]."));
  }
  // Only text from the command line is tested here; a file's content comes through
  // kit::ReadUserDataFile, whose error is reported below.
  if (context.IsSet("userdata") && !kit::IsUtf8Text(context.String("userdata"))) {
    return Fail(UsageError("Incorrect Usage: [-u|--userdata] must be UTF-8 text."));
  }
  // Both speeds are tested whether or not their flags were given, so the value Int returns for an
  // absent flag has to be in the list too.
  int public_speed = context.Int("public-speed");
  if (!AllowedSpeed(public_speed)) {
    return Fail(UsageError(
        "Incorrect Usage: Public network interface speed must be in: 0, 10, 100, 1000, 10000 "
        "(Mbps)."));
  }
  int private_speed = context.Int("private-speed");
  if (!AllowedSpeed(private_speed)) {
    return Fail(UsageError(
        "Incorrect Usage: Private network interface speed must be in: 0, 10, 100, 1000, 10000 "
        "(Mbps)."));
  }
  // Given, even as one empty text, the tags replace the server's: "" removes them all.
  std::optional<std::string> tags;
  if (context.IsSet("tag")) tags = cells::StringSliceToString(context.StringList("tag"));
  std::string user_data = context.String("userdata");
  // The file is read only after every flag test has passed, so a usage error never depends on it.
  // Its content then takes the place of user_data, which the exclusion above leaves without a
  // --userdata text.
  if (context.IsSet("userfile")) {
    std::string path = context.String("userfile");
    auto content = kit::ReadUserDataFile(path);
    if (!content) {
      // A file that can't be read ends the command with code 1, before HardwareManager.Edit is
      // called.
      return Fail(
          cmdline::NewExitError(T("Failed to read user data file: {{.File}}.\n", {{"File", path}}) +
                                    content.error().message(),
                                1));
    }
    user_data = std::move(*content);
  }

  // Of these arguments only tags has a separate state for a flag that was not given. The two
  // speeds are both int, public first, so swapping them would still compile.
  auto results =
      HardwareManager.Edit(*id, user_data, context.String("hostname"), context.String("domain"), "",
                           tags, public_speed, private_speed);
  return ReportEditResults(UI, results);
}

}  // namespace zt::infra_plugin::commands::hardware
