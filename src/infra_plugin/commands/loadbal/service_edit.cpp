// "sk loadbal service-edit": changes the given settings of one service.
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/flags.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Gathers the given flags into a partly filled settings record and sends it with EditService,
// where an unset member stands for a property the user did not mention. Run rejects an empty or
// contradictory request before it looks up the address, so a usage error costs no lookup. The
// address and the enabled state start unset and are filled in only after those checks.
class ServiceEdit final : public LoadbalAddressCommand {
 public:
  using LoadbalAddressCommand::LoadbalAddressCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kServiceEditFlags[] = {
    {kBool, "disabled", "Disable the service"},
    {kBool, "enabled", "Enable the service"},
    {kInt, "p,port", "Change the port number for the service"},
    {kInt, "w,weight", "Change the weight of the service"},
    {kInt, "t,healthcheck-type", "Change the health check type"},
    {kString, "i,ip-address", "Change the IP address of the service"},
};

}  // namespace

extern constexpr kit::CommandDefinition kServiceEdit = {
    .Name = "service-edit",
    .Description = "Edit the properties of a service group",
    .Usage = "${COMMAND_NAME} sk loadbal service-edit LOADBAL_ID SERVICE_ID [OPTIONS]",
    .Flags = kServiceEditFlags,
    .Run = &kit::Run<ServiceEdit>,
};

using i18n::T;

Status ServiceEdit::Run(cmdline::Context& context) {
  auto ids = LoadbalAndServiceIds(context);
  if (!ids) return Fail(ids.error());
  bool enable = kit::Given(context, "enabled");
  bool disable = kit::Given(context, "disabled");
  // Same positional order as in service-add: address id, port, enabled, health check type, weight.
  // The two nullopt places are the address id and the enabled state.
  managers::ServiceSettings settings{std::nullopt, GivenInt(context, "port"), std::nullopt,
                                     GivenInt(context, "healthcheck-type"),
                                     GivenInt(context, "weight")};
  bool address_given = context.IsSet("ip-address");
  // The address is tested through its own variable because settings.IpAddressId is still unset at
  // this point, even when -i was given. A new editable property has to join this condition, or
  // giving it alone would be refused.
  if (!address_given && !settings.Port && !settings.HealthCheckTypeId && !settings.Weight &&
      !enable && !disable) {
    return Fail(
        kit::UsageError("Incorrect Usage: At least one property is required to be changed."));
  }
  if (enable && disable) {
    return Fail(
        kit::UsageError("Incorrect Usage: unable to specify both --enabled and --disabled."));
  }
  // With both flags already ruled out, enable alone carries the answer: --enabled stores true,
  // --disabled stores false. With neither, the member stays unset rather than becoming false, so a
  // change of port does not also ask for the service to be disabled.
  if (enable || disable) settings.Enabled = enable;
  if (address_given) {
    std::string address = context.String("ip-address");
    auto found = NetworkManager.IPLookup(address);
    if (!found) {
      return Fail(kit::FailureError("Failed to find IP address {{.IPAddress}}.\n",
                                    {{"IPAddress", address}}, found.error()));
    }
    // Only a successful lookup gets here; a failed one ends the command before any edit is sent.
    settings.IpAddressId = found->Id;
  }
  i18n::Fields fields{{"LBID", ids->loadbal}, {"ServiceID", ids->inner}};
  if (auto edited = LoadBalancerManager.EditService(ids->loadbal, ids->inner, settings); !edited) {
    return Fail(
        kit::FailureError("Failed to update service {{.ServiceID}} in load balancer {{.LBID}}.\n",
                          fields, edited.error()));
  }
  UI.Ok();
  UI.Say(T("Service {{.ServiceID}} is being updated in load balancer {{.LBID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
