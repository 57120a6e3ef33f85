// "sk hardware create": orders a server from flags or a template, verifies or exports it.
#include <nlohmann/json.hpp>

#include "cmdline/app.h"
#include "infra_api/datatypes/records/Container_Product_Order.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/commands/hardware/order_template.h"
#include "infra_plugin/i18n/i18n.h"
#include "platform/files.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class Create final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Run and ParametersFromFlags look these up by long name. The options marked as required are
// enforced in ParametersFromFlags, not by this table.
constexpr kit::FlagDefinition kCreateFlags[] = {
    {kString, "H,hostname", "Host portion of the FQDN, required"},
    {kString, "D,domain", "Domain portion of the FQDN, required"},
    {kString, "s,size", "Hardware size, required"},
    {kString, "o,os", "OS install code, required"},
    {kString, "d,datacenter", "Datacenter shortname, required"},
    {kInt, "p,port-speed", "Port speed, required"},
    {kString, "b,billing",
     "Billing rate, either hourly or monthly, default is hourly if not specified"},
    {kString, "i,post-install", "Post-install script to download"},
    {kIntList, "k,key", "SSH keys to add to the root user, multiple occurrence allowed"},
    {kBool, "n,no-public", "Private network only"},
    {kStringList, "e,extra", "Extra options, multiple occurrence allowed"},
    {kBool, "t,test", "Do not actually create the virtual server"},
    {kString, "m,template", "A template file that defaults the command-line options"},
    {kString, "x,export", "Exports options to a template file"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kCreate = {
    .Name = "create",
    .Description = "Order/create a hardware server",
    .Usage =
        "${COMMAND_NAME} sk hardware create [OPTIONS] \n"
        "\tSee '${COMMAND_NAME} sk hardware create-options' for valid options.",
    .Flags = kCreateFlags,
    .Run = &kit::Run<Create>,
};

using i18n::T;

namespace {

// The codes follow a pattern in this file: 1 for wrong flags and for files that cannot be read,
// parsed or written, 2 for a template with mistyped or missing members and for failures from the
// package lookup onwards.
Error Exit(std::string message, int code) {
  return cmdline::NewExitError(std::move(message), code);
}

// Gives the same kind of JSON object as ParametersFromFlags, so Run need not know where the
// parameters came from.
Result<nlohmann::json> ParametersFromTemplate(const std::string& path) {
  // Asked separately so that a wrong path gets a usage message instead of a read failure.
  if (!platform::PathExists(path)) {
    return Fail(Exit(
        T("Incorrect Usage: Template file: {{.Location}} does not exist.", {{"Location", path}}),
        1));
  }
  i18n::Fields fields{{"File", path}};
  auto content = platform::ReadWholeFile(path);
  if (!content) {
    return Fail(Exit(
        T("Failed to read template file: {{.File}}.\n", fields) + content.error().message(), 1));
  }
  auto parameters = ReadOrderTemplate(*content);
  if (!parameters) {
    // A member of the wrong kind is refused as an incomplete template is; a file that is no
    // JSON object at all stays the unmarshal failure it always was.
    int code = parameters.error().kind() == kMistypedTemplateMember ? 2 : 1;
    return Fail(Exit(
        T("Failed to unmarshal template file: {{.File}}.\n", fields) + parameters.error().message(),
        code));
  }
  // An incomplete template fails as the order built from it would, before any request.
  if (auto complete = CompleteOrderTemplate(*parameters); !complete) {
    // Passes the message on without a "Failed to" line of its own, as Run does when
    // GenerateCreateTemplate refuses the parameters.
    return Fail(Exit(complete.error().message(), 2));
  }
  return parameters;
}

// Checks the flags and collects them under the member names that order templates use.
Result<nlohmann::json> ParametersFromFlags(const cmdline::Context& context) {
  static constexpr std::pair<std::string_view, std::string_view> kRequired[] = {
      {"size", "Incorrect Usage: -s|--size is required."},
      {"hostname", "Incorrect Usage: -H|--hostname is required."},
      {"domain", "Incorrect Usage: -D|--domain is required."},
      {"os", "Incorrect Usage: -o|--os is required."},
      {"datacenter", "Incorrect Usage: -d|--datacenter is required."},
      {"port-speed", "Incorrect Usage: -p|--port-speed is required."},
  };
  // Stops at the first flag missing in table order: without --os and --hostname the user is told
  // about --hostname alone.
  for (const auto& [flag, message] : kRequired) {
    if (!context.IsSet(flag)) return Fail(Exit(T(message), 1));
  }
  // The default applies when the flag is absent. A given value must match exactly, so "Hourly" is
  // refused.
  std::string billing = "hourly";
  if (context.IsSet("billing")) {
    billing = context.String("billing");
    if (billing != "hourly" && billing != "monthly") {
      return Fail(Exit(T("Incorrect Usage: -b|--billing has to be either hourly or monthly."), 1));
    }
  }
  // These keys are a shared format: GenerateCreateTemplate reads them and Export writes them to a
  // file that --template can load later. Optional flags that were not given still get a member.
  nlohmann::json parameters = {
      {"billing", billing},
      {"datacenter", context.String("datacenter")},
      {"domain", context.String("domain")},
      {"extras", context.StringList("extra")},
      {"hostname", context.String("hostname")},
      {"noPublic", context.Bool("no-public")},
      {"osName", context.String("os")},
      {"portSpeed", context.Int("port-speed")},
      {"postInstallURL", context.String("post-install")},
      {"size", context.String("size")},
      {"sshKeys", context.IntList("key")},
  };
  return parameters;
}

// Builds the whole text before it touches the file, so a failure to marshal leaves an existing
// template as it was.
Status Export(sdk::terminal::UI& ui, const nlohmann::json& parameters, const std::string& path) {
  auto text = WriteOrderTemplate(parameters);
  if (!text) {
    return Fail(
        Exit(T("Failed to marshal hardware server template.\n") + text.error().message(), 1));
  }
  i18n::Fields fields{{"Template", path}};
  // Never a half-written template in place of the old one.
  if (auto written = platform::WriteFileAtomically(path, *text, 0644); !written) {
    return Fail(
        Exit(T("Failed to write hardware server template file to: {{.Template}}.\n", fields) +
                 written.error().message(),
             1));
  }
  ui.Ok();
  ui.Say(T("Hardware server template is exported to: {{.Template}}.", fields));
  return {};
}

}  // namespace

// Parameters become an order first, and then one of three endings follows: --test verifies it,
// --export saves the parameters, and otherwise it is placed after confirmation. Since the order is
// built before the choice, even an export needs the package and fails on parameters that yield no
// order.
Status Create::Run(cmdline::Context& context) {
  // One source or the other: with --template the required flags are not demanded, because the
  // template has its own check for completeness.
  auto parameters = context.IsSet("template") ? ParametersFromTemplate(context.String("template"))
                                              : ParametersFromFlags(context);
  if (!parameters) return Fail(parameters.error());
  // Requested only after the parameters have passed, so usage errors show up without a request.
  auto package = HardwareManager.GetPackage();
  if (!package) {
    return Fail(Exit(
        T("Failed to get product package for hardware server.\n") + package.error().message(), 2));
  }
  auto order = HardwareManager.GenerateCreateTemplate(*package, *parameters);
  if (!order) return Fail(Exit(order.error().message(), 2));

  // Tested before --export, so with both flags the order is verified and no file is written. It
  // returns ahead of the question, as nothing is ordered.
  if (context.Bool("test")) {
    auto verified = HardwareManager.VerifyOrder(*order);
    if (!verified) {
      return Fail(Exit(T("Failed to verify this order.\n") + verified.error().message(), 2));
    }
    PrintCosts(UI, verified->Prices);
    UI.Say(
        T("Prices reflected here are retail and do not ake account level discounts and are "
          "not guaranteed."));
    return {};
  }
  // Saves the parameters, not the order generated from them, because a template has to be readable
  // as parameters again.
  if (context.IsSet("export")) return Export(UI, *parameters, context.String("export"));

  auto go_on = ConfirmUnlessForced(UI, context,
                                   T("This action will incur charges on your account. Continue?"));
  // A prompt that failed is an error, unlike the "no" handled next, which ends the command
  // successfully with nothing ordered.
  if (!go_on) return Fail(go_on.error());
  if (!*go_on) return {};
  // The step that incurs charges, reached only after a yes or with --force.
  auto receipt = HardwareManager.PlaceOrder(*order);
  if (!receipt)
    return Fail(Exit(T("Failed to place this order.\n") + receipt.error().message(), 2));

  // Shared by both messages below, so the order number in the suggested list command is the one
  // just reported.
  i18n::Fields fields{{"OrderID", cells::FormatIntPointer(receipt->OrderId)},
                      {"CommandName", toolkit::CLIName()}};
  UI.Ok();
  UI.Say(T("Order {{.OrderID}} was placed.", fields));
  UI.Say("");
  // A receipt may come without details or with an empty price list; the order still counts as
  // placed and just the cost table is left out.
  if (receipt->OrderDetails && !receipt->OrderDetails->Prices.empty()) {
    PrintCosts(UI, receipt->OrderDetails->Prices);
  }
  UI.Say(
      T("Run '{{.CommandName}} sk hardware list --order {{.OrderID}}' to find this hardware "
        "srver after it is ready.",
        fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
