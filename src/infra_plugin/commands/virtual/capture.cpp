/*
 * Captures an image of a virtual server and prints the transaction that was started for it. Wrong
 * usage is refused before the service is called, and the table reports the transaction as
 * returned, without waiting for it to finish.
 */
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction_Status.h"
#include "infra_plugin/commands/virtual/more_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::virtual_server {

using i18n::T;

Status CaptureCommand::Run(cmdline::Context& context) {
  // The ID is checked before --name, so when both are wrong the user hears about the ID first.
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // Missing usage exits with 1, while a failed capture below exits with 2, so scripts can tell
  // them apart.
  if (!context.IsSet("name")) {
    return Fail(cmdline::NewExitError(T("Incorrect Usage: [-n|--name] is required."), 1));
  }
  // Kept in a variable because it steers the request and is shown again in the table.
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
  table->Add({T("vs_id"), utils::FormatIntPointer(transaction->GuestId)});
  table->Add({T("date_time"), utils::FormatSKTimePointer(transaction->CreateDate)});
  // The status is a nested optional record: without it the cell is empty, and only with it is the
  // name formatted.
  table->Add(
      {T("transaction"), transaction->TransactionStatus
                             ? utils::FormatStringPointer(transaction->TransactionStatus->Name)
                             : ""});
  table->Add({T("transaction_id"), utils::FormatIntPointer(transaction->Id)});
  // Repeats what was asked for with --all; it is not read from the transaction.
  table->Add({T("all_disks"), all ? "true" : "false"});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::virtual_server
