/*
 * Orders more CPU, memory or network speed for one virtual server. Run checks the flag
 * combination, asks about the charges unless forced, then places a single order and prints its
 * number. It follows the same order of steps as RunStateCommand but does them itself, since it
 * needs the receipt from the call.
 */
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_plugin/commands/virtual/more_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::virtual_server {

using i18n::T;

Status UpgradeCommand::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // Tests whether the flag was given, not its value, so --cpu 0 still counts as present here.
  bool cpu = context.IsSet("cpu");
  if (context.Bool("private") && !cpu) {
    return Fail(cmdline::NewExitError(
        T("Incorrect Usage: Must specify [--cpu] when using [--private]."), 1));
  }
  // One of the three is enough; --private alone never gets this far, because it needs --cpu.
  if (!cpu && !context.IsSet("memory") && !context.IsSet("network")) {
    return Fail(cmdline::NewExitError(
        T("Incorrect Usage: Must provide [--cpu], [--memory], or [--network] to upgrade."), 1));
  }
  auto go_on =
      GoOnUnlessForced(UI, context, "This action will incur charges on your account. Continue?");
  // Declining the charges ends the command successfully, with no order placed.
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  auto receipt =
      VirtualServerManager.UpgradeInstance(*id, context.Int("cpu"), context.Int("memory"),
                                           context.Int("network"), context.Bool("private"));
  if (!receipt) {
    return Fail(cmdline::NewExitError(
        T("Failed to upgrade virtual server instance: {{.VsID}}.\n", {{"VsID", *id}}) +
            receipt.error().message(),
        2));
  }
  UI.Ok();
  UI.Say(T("Order {{.OrderId}} to upgrade virtual server instance: {{.VsId}} was placed.",
           {{"OrderId", utils::FormatIntPointer(receipt->OrderId)}, {"VsId", *id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::virtual_server
