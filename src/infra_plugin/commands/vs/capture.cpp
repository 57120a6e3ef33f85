// "sk vs capture": makes an image of one server's disks and prints the transaction.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction_Status.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Captures a virtual server into an image and prints the resulting transaction as a table of names
// and values. Run checks the server ID and then --name before it calls CaptureImage, so a usage
// mistake starts no capture. The rows come from the returned transaction, apart from all_disks,
// which repeats the flag.
class Capture final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kCaptureFlags[] = {
    {kString, "n,name", "Name of the image [required]"},
    {kBool, "all", "Capture all disks belonging to the VS"},
    {kString, "note", "Add a note to be associated with the image"},
};

}  // namespace

extern constexpr kit::CommandDefinition kCapture = {
    .Name = "capture",
    .Description = "Capture virtual server instance into an image",
    .Usage =
        "${COMMAND_NAME} sk vs capture IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs capture 12345678 -n mycloud --all --note testing\n"
        "   This command captures virtual server instance with ID of 12345678 with all disks into "
        "an image named \"mycloud\" with note \"testing\".",
    .Flags = kCaptureFlags,
    .Run = &kit::Run<Capture>,
};

using i18n::T;

Status Capture::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // Only the presence of the flag is tested here; its text goes to the manager as given. A missing
  // name exits with code 1, while a failed capture below exits with 2, so a script can tell the
  // two apart.
  if (!context.IsSet("name")) {
    return Fail(cmdline::NewExitError(T("Incorrect Usage: [-n|--name] is required."), 1));
  }
  // Kept in a variable because it is used twice: in the request and in the all_disks row.
  bool all = context.Bool("all");
  auto transaction =
      VirtualServerManager.CaptureImage(*id, context.String("name"), context.String("note"), all);
  if (!transaction) {
    return Fail(cmdline::NewExitError(
        T("Failed to capture image for virtual server instance: {{.VsID}}.\n", {{"VsID", *id}}) +
            transaction.error().message(),
        2));
  }
  auto table = UI.Table({T("name"), T("value")});
  table->Add({T("vs_id"), cells::FormatIntPointer(transaction->GuestId)});
  table->Add({T("date_time"), cells::FormatSKTimePointer(transaction->CreateDate)});
  // The transaction can come back without a status. The row is still added, with an empty cell, so
  // the table keeps the same six rows for each capture.
  table->Add(
      {T("transaction"), transaction->TransactionStatus
                             ? cells::FormatStringPointer(transaction->TransactionStatus->Name)
                             : ""});
  table->Add({T("transaction_id"), cells::FormatIntPointer(transaction->Id)});
  table->Add({T("all_disks"), all ? "true" : "false"});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
