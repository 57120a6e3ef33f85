// The binding map: every command of the plug-in tied, under its action key, to the code
// that runs it with the UI and the managers it needs. The managers are made once per map
// over the one session of the run and shared by every action that takes them.
//
// Adding a namespace: its managers join ManagerSet (made in its constructor, from the
// session), its bindings function adds one entry per command, and one line in
// kNamespaceBindings (actions.cpp) calls it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "cmdline/app.h"

namespace zt::infra_api::session {
class Session;
}
namespace zt::sdk::plugin {
class PluginContext;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::managers {
class CDNManager;
class DNSManager;
class HardwareServerManager;
class FirewallManager;
class IPSECManager;
class LoadBalancerManager;
class ImageManager;
class NetworkManager;
class SecurityManager;
class StorageManager;
class VirtualServerManager;
}

namespace zt::infra_plugin {

// Action key to action: "sk block-volume-list", and "sk-help" and "sk-init".
using BindingMap = std::unordered_map<std::string, cmdline::Action>;

// "sk <Category>-<Name>", or "sk-<Name>" for the top-level commands.
std::string ActionKey(const cmdline::Command& command);

// The managers of one run, each over the run's one session. Namespaces add theirs (a
// member made in the constructor from the session).
struct ManagerSet {
  explicit ManagerSet(std::shared_ptr<infra_api::session::Session> session);
  ~ManagerSet();
  std::shared_ptr<infra_api::session::Session> Session;
  std::unique_ptr<managers::VirtualServerManager> VirtualServerManager;
  std::unique_ptr<managers::ImageManager> ImageManager;
  std::unique_ptr<managers::DNSManager> DNSManager;
  std::unique_ptr<managers::NetworkManager> NetworkManager;
  std::unique_ptr<managers::SecurityManager> SecurityManager;
  std::unique_ptr<managers::CDNManager> CDNManager;
  std::unique_ptr<managers::StorageManager> StorageManager;
  std::unique_ptr<managers::HardwareServerManager> HardwareServerManager;
  std::unique_ptr<managers::FirewallManager> FirewallManager;
  std::unique_ptr<managers::IPSECManager> IPSECManager;
  std::unique_ptr<managers::LoadBalancerManager> LoadBalancerManager;
};

// Adds the entries of one namespace.
using NamespaceBindings = void (*)(BindingMap& map, sdk::terminal::UI& ui,
                                   const std::shared_ptr<ManagerSet>& managers);

// The map for one run: "sk-help", "sk-init" and every namespace's entries.
BindingMap GetCommandAcionBindings(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                                   std::shared_ptr<ManagerSet> managers);

}  // namespace zt::infra_plugin
