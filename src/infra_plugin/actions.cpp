#include "infra_plugin/actions.h"

#include "infra_plugin/commands/cdn/bindings.h"
#include "infra_plugin/commands/dns/bindings.h"
#include "infra_plugin/commands/globalip/bindings.h"
#include "infra_plugin/commands/hardware/bindings.h"
#include "infra_plugin/commands/image/bindings.h"
#include "infra_plugin/commands/securitygroup/bindings.h"
#include "infra_plugin/commands/subnet/bindings.h"
#include "infra_plugin/commands/vlan/bindings.h"
#include "infra_plugin/metadata/command_table.h"

namespace zt::infra_plugin {
namespace {

// One line per namespace whose commands are bound, until it is in the command model.
constexpr NamespaceBindings kNamespaceBindings[] = {
    commands::image::BindImageCommands,
    commands::dns::BindDnsCommands,
    commands::vlan::BindVlanCommands,
    commands::subnet::BindSubnetCommands,
    commands::cdn::BindCdnCommands,
    commands::globalip::BindGlobalIPCommands,
    commands::securitygroup::BindSecurityGroupCommands,
    commands::hardware::BindHardwareCommands,
};

}  // namespace

std::string ActionKey(const cmdline::Command& command) {
  if (command.category == metadata::kNamespaceWord) return "sk-" + command.name;
  return "sk " + command.category + "-" + command.name;
}

BindingMap GetCommandAcionBindings(sdk::plugin::PluginContext& /*context*/,
                                   sdk::terminal::UI& ui, std::shared_ptr<ManagerSet> managers) {
  BindingMap map;
  map.reserve(120);
  for (NamespaceBindings bind : kNamespaceBindings) {
    if (bind != nullptr) bind(map, ui, managers);
  }
  return map;
}

}  // namespace zt::infra_plugin
