// "sk vlan create": orders a VLAN on a router or in a data centre, after the question unless
// forced.
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::vlan {
namespace {

// Takes its constructor, and with it the UI and NetworkManager members, from the shared base, so
// only Run is added here.
class Create final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The usable counts in the size text are the size less three: 8 gives 5, 16 gives 13, 32 gives 29.
constexpr kit::FlagDefinition kCreateFlags[] = {
    {kString, "t,vlan-type", "The type of the VLAN, either public or private"},
    {kString, "r,router", "The hostname of the router"},
    {kString, "d,datacenter", "The short name of the datacenter"},
    {kInt, "s,size",
     "The size of the subnets, options are: 8 (5 usable IPs) or 16 (13 usable IPs) or 32 (29 "
     "usable IPs)"},
    {kString, "n,name", "The name of the VLAN"},
    kit::kForceFlag,
};

}  // namespace

// The extern is needed for command_rows.cpp to link to this constant, since constexpr alone would
// keep it private to its source file.
extern constexpr kit::CommandDefinition kCreate = {
    .Name = "create",
    .Description = "Create a new VLAN",
    .Usage =
        "${COMMAND_NAME} sk vlan create [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vlan create -t public -d dal09 -s 16 -n myvlan\n"
        "   This command creates a public VLAN located in datacenter dal09 with 16 IP addresses "
        "and named myvlan.\n"
        "   ${COMMAND_NAME} sk vlan create -r bcr01a.dal09 -s 16 -n myvlan\n"
        "   This command creates a VLAN on router bcr01a.dal09 with 16 IP addresses and named "
        "myvlan.",
    .Flags = kCreateFlags,
    .Run = &kit::Run<Create>,
};

using namespace kit;

// Validates the flags, asks about the charges, then places the order. Every usage check comes
// before the question, so nobody is asked to approve an order that would be refused.
Status Create::Run(cmdline::Context& context) {
  i18n::Fields fields{{"CommandName", toolkit::CLIName()}};
  std::int64_t size = context.Int64("size");
  // Size is required on both paths and is checked first, so a missing size is reported ahead of
  // any router or data centre mistake.
  if (!context.IsSet("size") || (size != 8 && size != 16 && size != 32)) {
    return Fail(UsageError(
        "Incorrect Usage: [-s|--size] is required, either 8 (5 usable IPs) or 16 (13 usable "
        "IPs) or 32 (29 usable IPs).\nRun '{{.CommandName}} sk vlan options' to check available "
        "options.",
        fields));
  }
  std::string type = context.String("vlan-type");
  // The location comes in one of two exclusive forms: a router, or a data centre with a type. For
  // example, -r bcr01a.dal09 -s 16 passes, but adding -t public to it is refused.
  if (!context.IsSet("router")) {
    if (!context.IsSet("datacenter") || !context.IsSet("vlan-type")) {
      return Fail(
          UsageError("Incorrect Usage: [-d|--datacenter] and [-t|--vlan-type] are required.\nRun "
                     "'{{.CommandName}} sk vlan options' to check available options.",
                     fields));
    }
    // Only the data centre form checks the type; the comparison is exact, so "Public" is refused.
    if (type != "public" && type != "private") {
      return Fail(UsageError(
          "Incorrect Usage: [-t|--vlan-type] is required, must be either public or private.\n"
          "Run '{{.CommandName}} sk vlan options' to check available options.",
          fields));
    }
  } else if (context.IsSet("datacenter") || context.IsSet("vlan-type")) {
    return Fail(UsageError(
        "Incorrect Usage: [-r|--router] is not allowed with [-d|--datacenter] or "
        "[-t|--vlan-type].\nRun '{{.CommandName}} sk vlan options' to check available options.",
        fields));
  }
  auto go_on = ConfirmUnlessForced(
      UI, context, i18n::T("This action will incur charges on your account. Continue?"));
  // A failed question is returned as an error, while a no ends the command with success and no
  // order.
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  // Both forms share this call, so the flags of the form not chosen are passed as their unset
  // values. The cast loses nothing, as size is 8, 16 or 32 by now.
  auto receipt =
      NetworkManager.AddVlan(type, context.String("datacenter"), context.String("router"),
                             static_cast<int>(size), context.String("name"));
  if (!receipt) return Fail(FailureError("Failed to add VLAN.\n", {}, receipt.error()));
  UI.Ok();
  // A receipt without an order id still counts as success and is shown as order 0.
  UI.Say(
      i18n::T("The order {{.OrderID}} was placed.", {{"OrderID", receipt->OrderId.value_or(0)}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::vlan
