// The one way the "sk vs" commands reach the API for virtual servers: each operation works
// on a copy of its service value, so the id, mask and filter of one call never stay.
//
//   auto manager = NewVirtualServerManager(session);
//   auto guests = manager->ListInstances(true, false, "", "", "dal10", ...);
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infra_api/datatypes/records/Container_Product_Order.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Container_Virtual_Guest_Configuration.h"
#include "infra_api/datatypes/records/Location_Region.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction.h"
#include "infra_api/datatypes/records/Virtual_DedicatedHost.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_plugin/managers/image_manager.h"
#include "toolkit/error.h"

namespace zt::infra_api::session {
class Session;
}

namespace zt::infra_plugin::managers {

// The clock and the pause of the readiness wait, and the wall clock of an upgrade's
// maintenance window; tests give their own.
struct WaitClock {
  std::function<std::chrono::steady_clock::time_point()> Now;
  std::function<void(std::chrono::steady_clock::duration)> Sleep;
  std::function<std::chrono::system_clock::time_point()> Wall = [] {
    return std::chrono::system_clock::now();
  };
};
WaitClock SystemWaitClock();

// What InstanceIsReady found: the reason is translated and empty when ready.
struct Readiness {
  bool Ready = false;
  std::string Reason;
};

// What a creation asks for, one member per key; an absent member is a key not given. The
// members are applied in this order, each replacing what the file and the liked server set.
struct CreationParameters {
  std::optional<std::string> Template;  // path of a template file
  std::optional<std::int64_t> Like;     // id of a server to copy
  std::optional<std::string> Hostname;
  std::optional<std::string> Domain;
  std::optional<std::string> Flavor;  // given, it keeps Cpu, Memory and Dedicated out
  std::optional<std::int64_t> Cpu;
  std::optional<std::int64_t> Memory;
  std::optional<bool> Dedicated;
  std::optional<std::string> Datacenter;
  std::optional<std::string> Os;
  std::optional<std::string> Image;  // an image template's global identifier
  std::optional<bool> Billing;       // true: hourly
  std::optional<bool> Private;
  std::optional<bool> San;
  std::optional<std::string> PostInstall;  // the key "i"
  std::optional<std::vector<int>> SshKeys;
  std::optional<std::vector<int>> Disks;  // sizes in GB
  std::optional<std::int64_t> Network;
  std::optional<std::int64_t> VlanPublic;
  std::optional<std::int64_t> VlanPrivate;
  std::optional<std::int64_t> HostId;
  std::optional<std::vector<int>> PublicSecurityGroups;
  std::optional<std::vector<int>> PrivateSecurityGroups;
  std::optional<std::string> UserData;
  std::optional<std::string> PostURL;  // applied after PostInstall, so it wins
};

// Reads the template file onto `guest`: the fields it names replace those of the record.
Status getParamsFromTemplate(infra_api::datatypes::Virtual_Guest& guest, std::string_view path);

// The disks an image of `guest` takes: the boot disk, or with `all` every disk but the
// metadata, swap and CD devices; whole, in the order received.
std::vector<infra_api::datatypes::Virtual_Guest_Block_Device> getDisks(
    const infra_api::datatypes::Virtual_Guest& guest, bool all);

// The id of the first price, in the items' order, for the cores ("guest_core": private or
// public ones), memory ("ram", in GB) or port speed ("port_speed": a public one) whose
// capacity is `value` and which is valid in every location; -1 when there is none.
std::int64_t getPriceIdForUpgrade(const std::vector<infra_api::datatypes::Product_Item>& items,
                                  std::string_view option, int value, bool public_cores);

// The id of the first price of an item named `size` that has a fee for the rate (zero
// counts) and may be ordered in `region`.
Result<std::int64_t> GetDedicatedHostPriceId(
    const std::vector<infra_api::datatypes::Product_Item>& items, std::string_view size,
    bool hourly, const infra_api::datatypes::Location_Region& region);

// The mask of the listing, and of GetInstance when the caller passes none.
extern const std::string_view kDefaultInstanceMask;

class VirtualServerManager {
 public:
  virtual ~VirtualServerManager() = default;

  virtual Status CancelInstance(std::int64_t id) = 0;
  virtual Result<infra_api::datatypes::Provisioning_Version1_Transaction> CaptureImage(
      std::int64_t id, const std::string& image_name, const std::string& note, bool all) = 0;
  // Creates the server from a finished template; the result has its new id.
  virtual Result<infra_api::datatypes::Container_Product_Order_Receipt> CreateDedicatedHost(
      const std::string& size, const std::string& hostname, const std::string& domain,
      const std::string& datacenter, const std::string& billing, std::int64_t router_id) = 0;
  virtual Result<infra_api::datatypes::Virtual_Guest> CreateInstance(
      const infra_api::datatypes::Virtual_Guest& guest) = 0;
  // Each change asked for, in a fixed order, one entry each; a failed read of the server
  // for a host name or domain change is the only entry. Tags without a value stay as they
  // are; an empty text removes them all.
  virtual EditResults EditInstance(std::int64_t id, const std::string& hostname,
                                   const std::string& domain, const std::string& user_data,
                                   const std::optional<std::string>& tags, int public_speed,
                                   int private_speed) = 0;
  // Fills `guest` from the template file, the liked server and the parameters, in that
  // order, and checks the required values. On failure `guest` may hold a part of it.
  virtual Status GenerateInstanceCreationTemplate(infra_api::datatypes::Virtual_Guest& guest,
                                                  const CreationParameters& parameters) = 0;
  virtual Result<infra_api::datatypes::Container_Virtual_Guest_Configuration>
  GetCreateOptions() = 0;
  virtual Result<infra_api::datatypes::Virtual_DedicatedHost> GetDedicatedHost(std::int64_t id) = 0;
  virtual Result<infra_api::datatypes::Virtual_Guest> GetInstance(std::int64_t id,
                                                                  std::string_view mask) = 0;
  // Copies the creation values of server `id` into `guest`, also where the server has none.
  virtual Status GetLikedInstance(infra_api::datatypes::Virtual_Guest& guest, std::int64_t id) = 0;
  // A failed call is the error; a call that answered but found the server not ready is
  // a Readiness with its reason.
  struct ReadyCheck {
    Readiness State;
    std::optional<Error> Failure;
  };
  virtual ReadyCheck InstanceIsReady(std::int64_t id,
                                     std::chrono::steady_clock::time_point until) = 0;
  // Empty texts and order 0 set no condition.
  virtual Result<std::vector<infra_api::datatypes::Virtual_DedicatedHost>> ListDedicatedHost(
      const std::string& name, const std::string& datacenter, const std::string& owner,
      int order_id) = 0;
  virtual Result<std::vector<infra_api::datatypes::Virtual_Guest>> ListInstances(
      bool hourly, bool monthly, const std::string& domain, const std::string& hostname,
      const std::string& datacenter, const std::string& public_ip, const std::string& private_ip,
      const std::string& owner, int cpu, int memory, int network, int order,
      const std::vector<std::string>& tags) = 0;
  virtual Status PauseInstance(std::int64_t id) = 0;
  virtual Status PowerOffInstance(std::int64_t id, bool soft, bool hard) = 0;
  virtual Status PowerOnInstance(std::int64_t id) = 0;
  virtual Status RebootInstance(std::int64_t id, bool soft, bool hard) = 0;
  virtual Status ReloadInstance(std::int64_t id, const std::string& post_install_url,
                                const std::vector<int>& ssh_key_ids, int image_id) = 0;
  virtual Status RescueInstance(std::int64_t id) = 0;
  virtual Status ResumeInstance(std::int64_t id) = 0;
  virtual Status SetNetworkPortSpeed(std::int64_t id, bool public_interface, int speed) = 0;
  // `tags`: all the tags, separated by commas.
  virtual Status SetTags(std::int64_t id, const std::string& tags) = 0;
  virtual Status SetUserMetadata(std::int64_t id, const std::vector<std::string>& user_data) = 0;
  // Memory in MB; 0 leaves a size as it is.
  virtual Result<infra_api::datatypes::Container_Product_Order_Receipt> UpgradeInstance(
      std::int64_t id, int cpu, int memory, int network, bool private_cores) = 0;
  // The order the template would give, nothing created.
  virtual Result<infra_api::datatypes::Container_Product_Order> VerifyInstanceCreation(
      const infra_api::datatypes::Virtual_Guest& guest) = 0;
};

std::unique_ptr<VirtualServerManager> NewVirtualServerManager(infra_api::session::Session& session,
                                                              WaitClock clock = SystemWaitClock());

}  // namespace zt::infra_plugin::managers
