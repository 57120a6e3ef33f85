// "sk vs credentials": the user names and passwords of one server's operating system.
#include "infra_api/datatypes/records/Software_Component_OperatingSystem.h"
#include "infra_api/datatypes/records/Software_Component_Password.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Looks up one server's operating system passwords and prints them as a two-column table. Run
// takes the id from the command line, makes one request and prints only after that request has
// succeeded.
class Credentials final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kCredentials = {
    .Name = "credentials",
    .Description = "List virtual server instance credentials",
    .Usage =
        "${COMMAND_NAME} sk vs credentials IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs credentials 12345678\n"
        "   This command lists all username and password pairs of virtual server instance with ID "
        "12345678.",
    .Run = &kit::Run<Credentials>,
};

using i18n::T;

Status Credentials::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // The mask limits the request to the two fields the table shows, so a new column needs its field
  // added here too.
  auto guest =
      VirtualServerManager.GetInstance(*id, "operatingSystem[passwords[username,password]]");
  if (!guest) return Fail(GetFailed(*id, guest.error()));
  auto table = UI.Table({T("username"), T("password")});
  // A server with no operating system record is not an error: the table is printed with its
  // headings and no rows.
  if (guest->OperatingSystem) {
    for (const auto& password : guest->OperatingSystem->Passwords) {
      // Both values go through the formatter because either field can be unset in a record.
      table->Add({cells::FormatStringPointer(password.Username),
                  cells::FormatStringPointer(password.Password)});
    }
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
