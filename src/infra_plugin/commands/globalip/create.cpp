// "sk globalip create": orders a global IP address (IPv4 unless --v6), or checks the order with
// --test.
#include "infra_plugin/commands/globalip/globalip_commands.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/commands/kit/tables.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::globalip {
namespace {

class Create final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The names are the keys by which Run reads the flags, so a rename here has to be made there too.
constexpr kit::FlagDefinition kCreateFlags[] = {
    {kBool, "v6", "Order a IPv6 IP address"},
    {kBool, "test", "Test order"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kCreate = {
    .Name = "create",
    .Description = "Create a global IP",
    .Usage =
        "${COMMAND_NAME} sk globalip create [OPTIONS]\n\nEXAMPLE:\n"
        "    ${COMMAND_NAME} sk globalip create --v6\n"
        "\tThis command creates an IPv6 address.",
    .Flags = kCreateFlags,
    .Run = &kit::Run<Create>,
};

using namespace kit;

Status Create::Run(cmdline::Context& context) {
  // There is no flag for IPv4: leaving out --v6 gives version 4.
  int version = context.Bool("v6") ? 6 : 4;
  bool test = context.Bool("test");
  // A test order costs nothing: no question.
  if (!test) {
    // Has to come before AddGlobalIP, the call that places the order.
    auto go_on = ConfirmUnlessForced(
        UI, context, i18n::T("This action will incur charges on your account. Continue?"));
    // Two ways to stop: a failed prompt returns its error, while a "no" returns an empty Status,
    // so declining counts as success. Testing !go_on first keeps *go_on from being read when there
    // is no answer.
    if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  }
  // Test and real orders share this call, and the flag tells the manager which one is meant.
  auto receipt = NetworkManager.AddGlobalIP(version, test);
  if (!receipt) return Fail(FailureError("Failed to add global IP.\n", {}, receipt.error()));
  UI.Ok();
  // A test ends here, before the order number and costs are printed.
  if (test) {
    UI.Say(i18n::T("The order is correct."));
    return {};
  }
  // A receipt without an order ID is shown as order 0.
  UI.Say(i18n::T("Order {{.OrderID}} was placed.", {{"OrderID", receipt->OrderId.value_or(0)}}));
  UI.Say("");
  PrintOrderCosts(UI, *receipt);
  return {};
}

}  // namespace zt::infra_plugin::commands::globalip
