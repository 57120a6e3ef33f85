#include "infra_plugin/commands/globalip/globalip.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::globalip {

using namespace network;

Status CreateCommand::Run(cmdline::Context& context) {
  int version = context.Bool("v6") ? 6 : 4;
  bool test = context.Bool("test");
  auto go_on =
      ConfirmUnlessForced(UI, test || context.Bool("force"),
                          i18n::T("This action will incur charges on your account. Continue?"));
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  auto receipt = NetworkManager.AddGlobalIP(version, test);
  if (!receipt) return Fail(FailureError("Failed to add global IP.\n", {}, receipt.error()));
  UI.Ok();
  if (test) {
    UI.Say(i18n::T("The order is correct."));
    return {};
  }
  UI.Say(i18n::T("Order {{.OrderID}} was placed.", {{"OrderID", receipt->OrderId.value_or(0)}}));
  UI.Say("");
  PrintOrderCosts(UI, *receipt);
  return {};
}

}  // namespace zt::infra_plugin::commands::globalip
