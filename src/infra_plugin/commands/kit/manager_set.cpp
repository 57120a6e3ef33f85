/*
 * Builds the managers of a run over one shared session and frees them together.
 */
#include "infra_plugin/commands/kit/manager_set.h"

#include "infra_plugin/managers/cdn_manager.h"
#include "infra_plugin/managers/dns_manager.h"
#include "infra_plugin/managers/firewall_manager.h"
#include "infra_plugin/managers/hardware_server_manager.h"
#include "infra_plugin/managers/image_manager.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "infra_plugin/managers/network_manager.h"
#include "infra_plugin/managers/security_manager.h"
#include "infra_plugin/managers/storage_manager.h"
#include "infra_plugin/managers/virtual_server_manager.h"

namespace zt::infra_plugin::commands::kit {

// Members are initialized in the order the struct declares them, whatever the order of this list,
// so `Session` has to stay declared first: every manager is made from `*Session`. The session
// passed in must not be null, as it is dereferenced here.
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

// Defined here because the header only forward-declares the managers, and a unique_ptr needs the
// complete type to delete its object. Members go in reverse order, so the managers are destroyed
// before this set lets go of the session.
ManagerSet::~ManagerSet() = default;

}  // namespace zt::infra_plugin::commands::kit
