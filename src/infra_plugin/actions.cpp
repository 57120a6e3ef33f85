#include "infra_plugin/actions.h"

#include "infra_plugin/commands/block/bindings.h"
#include "infra_plugin/commands/cdn/bindings.h"
#include "infra_plugin/commands/dns/bindings.h"
#include "infra_plugin/commands/file/bindings.h"
#include "infra_plugin/commands/globalip/bindings.h"
#include "infra_plugin/commands/hardware/bindings.h"
#include "infra_plugin/commands/firewall/bindings.h"
#include "infra_plugin/commands/image/bindings.h"
#include "infra_plugin/commands/security/bindings.h"
#include "infra_plugin/commands/securitygroup/bindings.h"
#include "infra_plugin/commands/ipsec/bindings.h"
#include "infra_plugin/commands/loadbal/bindings.h"
#include "infra_plugin/commands/sk/help.h"
#include "infra_plugin/commands/sk/init_action.h"
#include "infra_plugin/commands/subnet/bindings.h"
#include "infra_plugin/commands/virtual/bindings.h"
#include "infra_plugin/commands/vlan/bindings.h"
#include "infra_plugin/managers/cdn/cdn_manager.h"
#include "infra_plugin/managers/dns/dns_manager.h"
#include "infra_plugin/managers/hardware/hardware_server_manager.h"
#include "infra_plugin/managers/firewall/firewall_manager.h"
#include "infra_plugin/managers/image/image_manager.h"
#include "infra_plugin/managers/storage/storage_manager.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "infra_plugin/managers/security/security_manager.h"
#include "infra_plugin/managers/ipsec/ipsec_manager.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "infra_plugin/metadata/command_table.h"

namespace zt::infra_plugin {
namespace {

// One line per namespace whose commands are bound.
constexpr NamespaceBindings kNamespaceBindings[] = {
    nullptr,
    commands::virtual_server::BindVirtualServerCommands,
    commands::image::BindImageCommands,
    commands::dns::BindDnsCommands,
    commands::security::BindSecurityCommands,
    commands::vlan::BindVlanCommands,
    commands::subnet::BindSubnetCommands,
    commands::cdn::BindCdnCommands,
    commands::globalip::BindGlobalIPCommands,
    commands::securitygroup::BindSecurityGroupCommands,
    commands::block::BindBlockCommands,
    commands::hardware::BindHardwareCommands,
    commands::file::BindFileCommands,
    commands::ipsec::BindIpsecCommands,
    commands::firewall::BindFirewallCommands,
    commands::loadbal::BindLoadbalCommands,
};

}  // namespace

ManagerSet::ManagerSet(std::shared_ptr<infra_api::session::Session> session)
    : Session(std::move(session)),
      VirtualServerManager(managers::NewVirtualServerManager(*Session)),
      ImageManager(managers::NewImageManager(*Session)),
      DNSManager(managers::NewDNSManager(*Session)),
      NetworkManager(managers::NewNetworkManager(*Session)),
      SecurityManager(managers::NewSecurityManager(*Session)),
      CDNManager(managers::NewCDNManager(*Session)),
      StorageManager(managers::NewStorageManager(*Session)),
      HardwareServerManager(managers::NewHardwareServerManager(*Session)),
      FirewallManager(managers::NewFirewallManager(*Session)),
      IPSECManager(managers::NewIPSECManager(*Session)),
      LoadBalancerManager(managers::NewLoadBalancerManager(*Session)) {}

ManagerSet::~ManagerSet() = default;

std::string ActionKey(const cmdline::Command& command) {
  if (command.category == metadata::kNamespaceWord) return "sk-" + command.name;
  return "sk " + command.category + "-" + command.name;
}

BindingMap GetCommandAcionBindings(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                                   std::shared_ptr<ManagerSet> managers) {
  BindingMap map;
  map.reserve(180);
  map["sk-help"] = [&ui, &context](cmdline::Context& parsed) {
    return commands::sk::HelpCommand(ui, context).Run(parsed);
  };
  // The login's container and repositories are made when it runs, not for every command.
  map["sk-init"] = [&ui, &context](cmdline::Context& parsed) {
    return commands::sk::RunInitCommand(context, ui, parsed);
  };
  for (NamespaceBindings bind : kNamespaceBindings) {
    if (bind != nullptr) bind(map, ui, managers);
  }
  return map;
}

}  // namespace zt::infra_plugin
