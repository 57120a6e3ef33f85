// "sk vs host-create": orders one dedicated host on a private VLAN.
#include <string_view>

#include "cmdline/app.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Hardware_Router.h"
#include "infra_api/datatypes/records/Network_Vlan.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Places a paid order for one dedicated host. Run checks the options, looks up the private VLAN to
// learn which router the host must go on, asks for confirmation and only then orders. The steps
// run from free to costly, so a wrong option or an unusable VLAN ends the command before the user
// is asked about charges. The VLAN comes from the network manager and the order goes through the
// virtual server manager.
class HostCreate final : public VsCommand {
 public:
  // Takes the network manager from the set by reference, so the pointer there must not be null.
  HostCreate(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : VsCommand(ui, managers), NetworkManager(*managers.NetworkManager) {}
  Status Run(cmdline::Context& context);

 private:
  // Borrowed from the manager set, not owned, and therefore needed for as long as the command
  // lives.
  managers::NetworkManager& NetworkManager;
};

using enum cmdline::FlagKind;

// The word required in these texts is only help for the user; Run does the enforcing.
constexpr kit::FlagDefinition kHostCreateFlags[] = {
    {kString, "H,hostname", "Host portion of the FQDN [required]"},
    {kString, "D,domain", "Domain portion of the FQDN [required]"},
    {kString, "d,datacenter", "Datacenter shortname [required]"},
    {kString, "s,size",
     "Size of the dedicated host, currently only one size is avaiable: "
     "56_CORES_X_242_RAM_X_1_4_TB"},
    {kString, "b,billing", "Billing rate. Default is: hourly. Options are: hourly, monthly"},
    {kString, "v,vlan-private",
     "The ID of the private VLAN on which you want the dedicated host placed. See: "
     "'${COMMAND_NAME} sk vlan list' for reference"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kHostCreate = {
    .Name = "host-create",
    .Description = "Create a host for dedicated virtual servers",
    .Usage = "${COMMAND_NAME} sk vs host-create [OPTIONS]",
    .Flags = kHostCreateFlags,
    .Run = &kit::Run<HostCreate>,
};

namespace {

using i18n::T;

// Gives an Error rather than a Status, so callers wrap it in Fail. Exit code 1 marks wrong
// options, while failed requests below use 2.
Error Usage(std::string_view message) { return cmdline::NewExitError(T(message), 1); }

// The order needs the router's id, which the VLAN's default mask does not bring back.
constexpr std::string_view kVlanMask = "id,primaryRouter.id";

}  // namespace

Status HostCreate::Run(cmdline::Context& context) {
  // A given size is passed on as it is, and the default is used only when the flag is absent.
  std::string size = context.IsSet("size") ? context.String("size") : "56_CORES_X_242_RAM_X_1_4_TB";
  std::string hostname = context.String("hostname");
  // Testing the text rather than whether the flag was given catches both a missing flag and an
  // empty value.
  if (hostname.empty()) return Fail(Usage("Incorrect Usage: [-H|--hostname] is required."));
  std::string domain = context.String("domain");
  if (domain.empty()) return Fail(Usage("Incorrect Usage: [-D|--domain] is required."));
  std::string datacenter = context.String("datacenter");
  if (datacenter.empty()) return Fail(Usage("Incorrect Usage: [-d|--datacenter] is required."));
  std::string billing = "hourly";
  if (context.IsSet("billing")) {
    billing = context.String("billing");
    // The comparison is exact, so Hourly with a capital letter is refused.
    if (billing != "hourly" && billing != "monthly") {
      return Fail(Usage("Incorrect Usage: [-b|--billing] has to be either hourly or monthly."));
    }
  }
  // A missing flag, text that does not parse and a literal 0 all end up as 0 and get the same
  // message. For example, abc fails to parse, becomes 0 and stops at the next line.
  std::int64_t vlan_id =
      toolkit::ParseInt64WithBasePrefix(context.String("vlan-private")).value_or(0);
  if (vlan_id == 0) return Fail(Usage("Incorrect Usage: [-v|--vlan-private] is required."));

  i18n::Fields vlan_field{{"VlanId", vlan_id}};
  // The mask must keep primaryRouter.id, or the check below would find no router and refuse the
  // order.
  auto vlan = NetworkManager.GetVlan(vlan_id, kVlanMask);
  if (!vlan) {
    return Fail(cmdline::NewExitError(
        T("Failed to get vlan {{.VlanId}}.\n", vlan_field) + vlan.error().message(), 2));
  }
  // Never order on a router that is not known: id 0 is none.
  if (!vlan->PrimaryRouter || !vlan->PrimaryRouter->Id) {
    return Fail(
        cmdline::NewExitError(T("Failed to get vlan {{.VlanId}}.\n", vlan_field) +
                                  T("The VLAN {{.VlanId}} has no primary router.", vlan_field),
                              2));
  }
  // The last stop before money is spent. The force flag skips the question but none of the checks
  // above.
  auto go_on = kit::ConfirmUnlessForced(
      UI, context, T("This action will incur charges on your account. Continue?"));
  // A refusal is a normal end with a success status; only a failure to ask is reported as an
  // error.
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  // Dereferencing the router and its id relies on the check above, which must stay ahead of this
  // call.
  auto receipt = VirtualServerManager.CreateDedicatedHost(size, hostname, domain, datacenter,
                                                          billing, *vlan->PrimaryRouter->Id);
  if (!receipt) {
    return Fail(cmdline::NewExitError(
        T("Failed to create dedicated host.\n") + receipt.error().message(), 2));
  }
  // The order id is formatted once, and the same text fills both messages, including the command
  // suggested for finding the host later.
  i18n::Fields fields{{"OrderID", cells::FormatIntPointer(receipt->OrderId)},
                      {"CommandName", toolkit::CLIName()}};
  UI.Ok();
  UI.Say(T("The order {{.OrderID}} was placed.", fields));
  UI.Say(
      T("You may run '{{.CommandName}} sk vs host-list --order {{.OrderID}}' to find this "
        "dedicated host after it is ready.",
        fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
