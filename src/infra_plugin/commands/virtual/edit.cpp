/*
 * Changes the host name, domain, user data, tags and port speeds of one virtual server in a single
 * manager call. Run rejects bad flags first, then turns the tag list into one string and picks the
 * user data from the flag or a file. EditInstance returns a set of results, which
 * ReportEditResults turns into the command's output and status.
 */
#include "cmdline/app.h"
#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/commands/virtual/more_commands.h"
#include "infra_plugin/commands/user_data.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/utils/utils.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::virtual_server {
namespace {

using i18n::T;

// Zero is accepted along with the four real speeds, so 0 and 100 pass while 50 or -1 is refused.
bool AllowedSpeed(int speed) {
  return speed == 0 || speed == 10 || speed == 100 || speed == 1000 || speed == 10000;
}

}  // namespace

Status EditCommand::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  auto usage = [](std::string_view message) { return Fail(cmdline::NewExitError(T(message), 1)); };
  if (context.IsSet("userdata") && context.IsSet("userfile")) {
    return usage("Incorrect Usage: [-u|--userdata] is not allowed with [-F|--userfile].");
  }
  // Checked before any request is made, so text that is not UTF-8 ends as a usage error with code
  // 1.
  if (context.IsSet("userdata") && !IsUtf8Text(context.String("userdata"))) {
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
  std::string tags;
  if (context.IsSet("tag")) tags = utils::StringSliceToString(context.StringList("tag"));
  std::string user_data = context.String("userdata");
  // The file is read only after the flag checks have passed. Its content replaces the value taken
  // from --userdata, which cannot have been given as well.
  if (context.IsSet("userfile")) {
    std::string path = context.String("userfile");
    auto read = ReadUserDataFile(path);
    if (!read) {
      return Fail(
          cmdline::NewExitError(T("Failed to read user data file: {{.File}}.\n", {{"File", path}}) +
                                    read.error().message(),
                                1));
    }
    user_data = std::move(*read);
  }
  auto results =
      VirtualServerManager.EditInstance(*id, context.String("hostname"), context.String("domain"),
                                        user_data, tags, public_speed, private_speed);
  return ReportEditResults(UI, results);
}

}  // namespace zt::infra_plugin::commands::virtual_server
