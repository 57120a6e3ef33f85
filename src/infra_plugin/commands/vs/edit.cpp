// "sk vs edit": changes the names, tags, user data and port speeds of one server.
#include <optional>
#include <string>

#include "cmdline/app.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/kit/edit_report.h"
#include "infra_plugin/commands/kit/user_data.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Checks all options of an edit and then hands them to the manager in a single call. Run rejects
// conflicting or unsupported values first, reads the user data file if one is named, and sends
// nothing until all of that has passed. The manager's results are turned into output and the final
// status by the shared edit report.
class Edit final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kEditFlags[] = {
    {kString, "D,domain", "Domain portion of the FQDN"},
    {kString, "H,hostname", "Host portion of the FQDN. example: server"},
    {kStringList, "g,tag", "Tags to set or empty string to remove all"},
    {kString, "u,userdata", "User defined metadata string"},
    {kString, "F,userfile", "Read userdata from file"},
    {kInt, "public-speed", "Public port speed, options are: 0,10,100,1000,10000"},
    {kInt, "private-speed", "Private port speed, options are: 0,10,100,1000,10000"},
};

}  // namespace

extern constexpr kit::CommandDefinition kEdit = {
    .Name = "edit",
    .Description = "Edit a virtual server instance's details",
    .Usage =
        "${COMMAND_NAME} sk vs edit IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs edit 12345678 -D example.com -H myapp --tag testcli "
        "--public-speed 1000\n"
        "   This command updates virtual server instance with ID 12345678 and sets its domain to "
        "be \"example.com\", hostname to \"myapp\", tag to \"testcli\", and public network port "
        "speed to 1000 Mbps.",
    .Flags = kEditFlags,
    .Run = &kit::Run<Edit>,
};

namespace {

using i18n::T;

// Zero belongs to the accepted set along with the four real speeds, so 1000 and 0 pass while 500
// is refused.
bool AllowedSpeed(int speed) {
  return speed == 0 || speed == 10 || speed == 100 || speed == 1000 || speed == 10000;
}

}  // namespace

Status Edit::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // Wrong options end with exit code 1. The messages are translated here, so callers pass the
  // plain text.
  auto usage = [](std::string_view message) { return Fail(cmdline::NewExitError(T(message), 1)); };
  // Tests whether the flags were given, not what they hold, so an empty --userdata still conflicts
  // with --userfile.
  if (context.IsSet("userdata") && context.IsSet("userfile")) {
    return usage("Incorrect Usage: [-u|--userdata] is not allowed with [-F|--userfile].");
  }
  // Applies to text from the command line only; file contents go through ReadUserDataFile instead.
  if (context.IsSet("userdata") && !kit::IsUtf8Text(context.String("userdata"))) {
    return usage("Incorrect Usage: [-u|--userdata] must be UTF-8 text.");
  }
  int public_speed = context.Int("public-speed");
  if (!AllowedSpeed(public_speed)) {
    return usage(
        "Incorrect Usage: Public network interface speed must be in: 0, 10, 100, 1000, 10000 "
        "(Mbps).");
  }
  int private_speed = context.Int("private-speed");
  if (!AllowedSpeed(private_speed)) {
    return usage(
        "Incorrect Usage: Private network interface speed must be in: 0, 10, 100, 1000, 10000 "
        "(Mbps).");
  }
  // Given, even as one empty text, the tags replace the server's: "" removes them all.
  std::optional<std::string> tags;
  // Without the flag the optional stays empty, which is different from holding an empty string.
  // Merging the two cases would make an edit without --tag look like a request to remove the tags.
  if (context.IsSet("tag")) tags = cells::StringSliceToString(context.StringList("tag"));
  std::string user_data = context.String("userdata");
  if (context.IsSet("userfile")) {
    std::string path = context.String("userfile");
    // Read before the edit call, so an unreadable file ends the command while the server is still
    // unchanged.
    auto read = kit::ReadUserDataFile(path);
    if (!read) {
      return Fail(
          cmdline::NewExitError(T("Failed to read user data file: {{.File}}.\n", {{"File", path}}) +
                                    read.error().message(),
                                1));
    }
    // Replaces the text taken from --userdata; the check above guarantees that the two flags were
    // not both given.
    user_data = std::move(*read);
  }
  // The two speeds are neighbouring arguments of the same type, so swapping them would compile and
  // change the wrong port.
  auto results =
      VirtualServerManager.EditInstance(*id, context.String("hostname"), context.String("domain"),
                                        user_data, tags, public_speed, private_speed);
  return kit::ReportEditResults(UI, results);
}

}  // namespace zt::infra_plugin::commands::vs
