// "sk hardware credentials": the user names and passwords of a server's operating system.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Software_Component_OperatingSystem.h"
#include "infra_api/datatypes/records/Software_Component_Password.h"
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class Credentials final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kCredentials = {
    .Name = "credentials",
    .Description = "List hardware server credentials",
    .Usage = "${COMMAND_NAME} sk hardware credentials IDENTIFIER",
    .Run = &kit::Run<Credentials>,
};

using i18n::T;

Status Credentials::Run(cmdline::Context& context) {
  auto id = HardwareIdArgument(context);
  if (!id) return Fail(id.error());
  // Both failure texts below fill their {{.ID}} from these fields.
  i18n::Fields fields{{"ID", *id}};
  auto server = HardwareManager.GetHardware(*id, "");
  if (!server) {
    return Fail(cmdline::NewExitError(
        T("Failed to get hardware server {{.ID}}.\n", fields) + server.error().message(), 2));
  }
  // A password list the API sent empty still makes a (headers only) table.
  if (!server->OperatingSystem || !server->OperatingSystem->Passwords.has_value()) {
    // The two tests stand in this order because Passwords can be read only once OperatingSystem is
    // known to be there. A server with no system record and one whose password list is absent end
    // in the same message, with code 2.
    return Fail(cmdline::NewExitError(
        T("Failed to find credentials of hardware server {{.ID}}.", fields), 2));
  }
  auto table = UI.Table({T("Username"), T("Password")});
  for (const auto& entry : server->OperatingSystem->Passwords) {
    // An entry lacking either half is left out, so every printed row is a full pair: of root with
    // a password and admin without one, only root appears. The detail command prints such entries
    // too, through its formatter.
    if (entry.Username && entry.Password) table->Add({*entry.Username, *entry.Password});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
