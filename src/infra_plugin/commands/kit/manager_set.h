// The managers of one run, each over the run's one session, made when a command that needs
// the session runs; a command's class takes those it uses.
#pragma once

#include <memory>

namespace zt::infra_api::session {
class Session;
}
namespace zt::infra_plugin::managers {
class CDNManager;
class DNSManager;
class FirewallManager;
class HardwareServerManager;
class IPSECManager;
class ImageManager;
class LoadBalancerManager;
class NetworkManager;
class SecurityManager;
class StorageManager;
class VirtualServerManager;
}  // namespace zt::infra_plugin::managers

namespace zt::infra_plugin::commands::kit {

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

}  // namespace zt::infra_plugin::commands::kit
