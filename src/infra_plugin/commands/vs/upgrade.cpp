// "sk vs upgrade": orders more cores, memory or port speed for one server after a yes.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Places a paid order for more cores, memory or port speed on one server. Run checks the id and
// the flags, asks for consent to the charges, and only then places the order. It takes these steps
// itself: RunStateCommand's callback returns a bare Status, which has no room for the receipt
// whose order number is shown at the end.
class Upgrade final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kUpgradeFlags[] = {
    {kInt, "c,cpu", "Number of CPU cores"},
    {kBool, "private", "CPU core will be on a dedicated host server"},
    {kInt, "m,memory", "Memory in megabytes"},
    {kInt, "network", "Network port speed in Mbps"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kUpgrade = {
    .Name = "upgrade",
    .Description = "Upgrade a virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs upgrade IDENTIFIER [OPTIONS]\n"
        "\tNote: Gen1 infrastructure service automatically reboots the instance once upgrade "
        "request is\n"
        "  \tplaced. The instance is halted until the upgrade transaction is completed.\n"
        "  \tHowever for Network, no reboot is required.\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs upgrade 12345678 -c 8 -m 8192 --network 1000\n"
        "   This commands upgrades virtual server instance with ID 12345678 and set number of CPU "
        "cores to 8, memory to 8192M, network port speed to 1000 Mbps.",
    .Flags = kUpgradeFlags,
    .Run = &kit::Run<Upgrade>,
};

using i18n::T;

Status Upgrade::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // Asks whether the flag was given, not what its value is; the value is read only when the order
  // is placed.
  bool cpu = context.IsSet("cpu");
  // --private says where the cores are to run, so it has no meaning without a number of cores.
  // Testing it first gives "--private" alone this more precise message instead of the general one
  // below.
  if (context.Bool("private") && !cpu) {
    return Fail(cmdline::NewExitError(
        T("Incorrect Usage: Must specify [--cpu] when using [--private]."), 1));
  }
  // At least one of the three sizes must be given, or there would be nothing to order.
  if (!cpu && !context.IsSet("memory") && !context.IsSet("network")) {
    return Fail(cmdline::NewExitError(
        T("Incorrect Usage: Must provide [--cpu], [--memory], or [--network] to upgrade."), 1));
  }
  // Comes after the flag checks, so nobody is asked to accept charges for a request that would
  // then be refused.
  auto go_on = kit::ConfirmUnlessForced(
      UI, context, T("This action will incur charges on your account. Continue?"));
  // Two outcomes end here: a question that failed gives its error, and an answer of no gives a
  // plain success with no order placed.
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  // All three sizes are passed, whether given or not, in the order cores, memory, speed; they
  // share one type, so a swap would compile.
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
           {{"OrderId", cells::FormatIntPointer(receipt->OrderId)}, {"VsId", *id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
