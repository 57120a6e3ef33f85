// "sk loadbal service-add": adds a service at a looked-up address to one service group.
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Turns two ids and a set of flags into one AddService call. Run goes from cheap checks to costly
// ones: the ids, then the required flags, then the address lookup, and last the call that changes
// the account. Each step returns on failure, so nothing is added unless all the earlier ones
// passed.
class ServiceAdd final : public LoadbalAddressCommand {
 public:
  using LoadbalAddressCommand::LoadbalAddressCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kServiceAddFlags[] = {
    {kBool, "disabled",
     "Create the service as disabled, default is enabled if not specified [optional]"},
    {kInt, "p,port", "The port number for the service [required]"},
    {kInt, "w,weight", "The weight of the service [required]"},
    {kInt, "t,healthcheck-type", "The health check type [required]"},
    {kString, "i,ip-address", "The IP address of the service [required]"},
};

}  // namespace

extern constexpr kit::CommandDefinition kServiceAdd = {
    .Name = "service-add",
    .Description = "Adds a new load balancer service",
    .Usage = "${COMMAND_NAME} sk loadbal service-add LOADBAL_ID GROUP_ID [OPTIONS]",
    .Flags = kServiceAddFlags,
    .Run = &kit::Run<ServiceAdd>,
};

using i18n::T;

Status ServiceAdd::Run(cmdline::Context& context) {
  // The pair's inner id is the service group here; service-edit uses the same field for a service
  // id.
  auto ids = LoadbalAndGroupIds(context);
  if (!ids) return Fail(ids.error());
  // Present on the command line is enough; any value, 0 included, is taken.
  struct Required {
    std::string_view flag;
    std::string_view missing;
  };
  // The order decides which message a user sees, since the loop stops at the first flag not set.
  // With only -p 80 given, the complaint is about ip-address, not weight.
  static constexpr Required kRequired[] = {
      {"ip-address", "Incorrect Usage: -i|--ip-address is required."},
      {"port", "Incorrect Usage: -p|--port is required."},
      {"weight", "Incorrect Usage: -w|--weight is required."},
      {"healthcheck-type", "Incorrect Usage: -t|--healthcheck-type is required."},
  };
  for (const auto& required : kRequired) {
    if (!context.IsSet(required.flag)) return Fail(kit::UsageError(required.missing));
  }
  std::string address = context.String("ip-address");
  // The settings take the id of an address record, not its text, so the address must be resolved
  // before the service can be built.
  auto found = NetworkManager.IPLookup(address);
  if (!found) {
    return Fail(kit::FailureError("Failed to find IP address {{.IPAddress}}.",
                                  {{"IPAddress", address}}, found.error()));
  }
  // The values are positional: address id, port, enabled, health check type, weight. Several are
  // plain integers, so two swapped ones would still compile. The flag is inverted: --disabled
  // gives false for enabled, and leaving it out gives true.
  managers::ServiceSettings settings{found->Id, context.Int64("port"), !context.Bool("disabled"),
                                     context.Int64("healthcheck-type"), context.Int64("weight")};
  i18n::Fields fields{{"LBID", ids->loadbal}, {"GroupID", ids->inner}};
  if (auto added = LoadBalancerManager.AddService(ids->loadbal, ids->inner, settings); !added) {
    return Fail(kit::FailureError(
        "Failed to add service to service group {{.GroupID}} in load balancer {{.LBID}}.\n", fields,
        added.error()));
  }
  // Reached only once the manager has accepted the service, so OK is never printed before a
  // failure.
  UI.Ok();
  UI.Say(T("Service is being added to service group {{.GroupID}} in load balancer {{.LBID}}.",
           fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
