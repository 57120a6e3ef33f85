/*
 * Holds the parts the rule and interface commands share: the cells of the rules table, the display
 * cells of a network component, and the choice of the component to act on. For that choice the
 * flags are parsed and validated before the server is looked up, and a component ID given directly
 * needs no lookup at all. Port 0 is the private side here.
 */
#include "infra_plugin/commands/securitygroup/securitygroup_command.h"

#include "cmdline/app.h"
#include "infra_api/datatypes/records/Network_SecurityGroup_Rule.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/virtual_server_manager.h"
#include "toolkit/number.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::securitygroup {

using i18n::T;

// The order must match RuleRow cell by cell, as headers and values are paired by position.
std::vector<std::string> RuleHeaders() {
  return {T("ID"),         T("Remote IP"),      T("Remote Group ID"), T("Direction"),
          T("Ether Type"), T("Port Range Min"), T("Port Range Max"),  T("Protocol")};
}

std::vector<std::string> RuleRow(const infra_api::datatypes::Network_SecurityGroup_Rule& rule) {
  return {cells::FormatIntPointer(rule.Id),
          cells::FormatStringPointer(rule.RemoteIp),
          cells::FormatIntPointer(rule.RemoteGroupId),
          cells::FormatStringPointer(rule.Direction),
          cells::FormatStringPointer(rule.Ethertype),
          cells::FormatIntPointer(rule.PortRangeMin),
          cells::FormatIntPointer(rule.PortRangeMax),
          cells::FormatStringPointer(rule.Protocol)};
}

InterfaceCells Interface(const infra_api::datatypes::Virtual_Guest_Network_Component& component) {
  // A component without a port counts as public, like one with a non-zero port.
  bool is_private = component.Port && *component.Port == 0;
  std::optional<std::string> address;
  // Without a guest the address stays unset, and the formatter is given an empty optional.
  if (component.Guest) {
    address = is_private ? component.Guest->PrimaryBackendIpAddress.get()
                         : component.Guest->PrimaryIpAddress.get();
  }
  return {is_private ? T("private") : T("public"), cells::FormatStringPointer(address)};
}

namespace {

// Text flags read as integers by their prefix; what does not parse is not given.
std::int64_t BasePrefixed(const std::string& text) {
  // Text such as "abc" gives 0, the value ValidateArgs takes for an absent server ID.
  return toolkit::ParseInt64WithBasePrefix(text).value_or(0);
}

Status ValidateArgs(std::int64_t component_id, std::int64_t server_id,
                    const std::string& interface) {
  // The two forms exclude each other: component 5 alone is by_component, server 7 with "public" is
  // by_server. Adding an interface name to component 5 makes both false and is refused.
  bool by_component = component_id != 0 && server_id == 0 && interface.empty();
  bool by_server = component_id == 0 && server_id != 0 && !interface.empty();
  if (!by_component && !by_server) {
    return Fail(T("Must set either -n|--network-component or both -s|--server and -i|--interface"));
  }
  std::string kind = toolkit::ToLowerASCII(interface);
  if (by_server && kind != "public" && kind != "private") {
    return Fail(T("-i|--interface must be either public or private"));
  }
  return {};
}

}  // namespace

Result<std::int64_t> ChosenComponent(const cmdline::Context& context, std::int64_t component_id,
                                     managers::VirtualServerManager& vs_manager) {
  std::int64_t server_id = BasePrefixed(context.String("server"));
  std::string interface = context.String("interface");
  if (auto valid = ValidateArgs(component_id, server_id, interface); !valid) {
    return Fail(
        kit::UsageError("Incorrect usage: {{.Error}}.", {{"Error", valid.error().message()}}));
  }
  if (component_id != 0) return component_id;
  auto server = vs_manager.GetInstance(server_id, "networkComponents[id,port]");
  if (!server) return Fail(cmdline::NewExitError(server.error().message(), 2));
  // ValidateArgs has let through just "public" and "private", in whatever case, so what is not
  // "public" here is private.
  std::int64_t wanted_port = toolkit::ToLowerASCII(interface) == "public" ? 1 : 0;
  std::vector<std::int64_t> matches;
  for (const auto& component : server->NetworkComponents) {
    if (component.Port && *component.Port == wanted_port)
      matches.push_back(component.Id.value_or(0));
  }
  // No match and several matches are both errors, since the command must act on one definite
  // interface; the message carries the count.
  if (matches.size() != 1) {
    return Fail(
        cmdline::NewExitError(T("Instance {{.ServerID}} has {{.Count}} {{.Interface}} interface.",
                                {{"ServerID", server_id},
                                 {"Count", static_cast<std::int64_t>(matches.size())},
                                 {"Interface", interface}}),
                              2));
  }
  return matches.front();
}

}  // namespace zt::infra_plugin::commands::securitygroup
