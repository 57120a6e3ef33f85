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

#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "toolkit/error.h"

namespace zt::infra_api::session {
class Session;
}

namespace zt::infra_plugin::managers {

// The clock and the pause of the readiness wait; tests give their own.
struct WaitClock {
  std::function<std::chrono::steady_clock::time_point()> Now;
  std::function<void(std::chrono::steady_clock::duration)> Sleep;
};
WaitClock SystemWaitClock();

// What InstanceIsReady found: the reason is translated and empty when ready.
struct Readiness {
  bool Ready = false;
  std::string Reason;
};

// The mask of the listing, and of GetInstance when the caller passes none.
extern const std::string_view kDefaultInstanceMask;

class VirtualServerManager {
 public:
  virtual ~VirtualServerManager() = default;

  virtual Status CancelInstance(std::int64_t id) = 0;
  virtual Result<infra_api::datatypes::Virtual_Guest> GetInstance(std::int64_t id,
                                                                  std::string_view mask) = 0;
  // A failed call is the error; a call that answered but found the server not ready is
  // a Readiness with its reason.
  struct ReadyCheck {
    Readiness State;
    std::optional<Error> Failure;
  };
  virtual ReadyCheck InstanceIsReady(std::int64_t id,
                                     std::chrono::steady_clock::time_point until) = 0;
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
};

std::unique_ptr<VirtualServerManager> NewVirtualServerManager(
    infra_api::session::Session& session, WaitClock clock = SystemWaitClock());

}  // namespace zt::infra_plugin::managers
