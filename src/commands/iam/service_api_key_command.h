// What the commands of a service ID's API keys share: the user's name, the repository, the
// owner of the keys (the CRN of the service ID named) and the look-ups of keys by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/command.h"
#include "toolkit/error.h"

namespace zt::api {
class APIKeyRepository;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::iam {

// The UUID of the key of NAME bound to OWNER; several are a choice, or an error when
// fail_on_several.
Result<std::string> GetAPIKeyUUID(std::string_view owner, std::string_view name,
                                  bool fail_on_several, sdk::terminal::UI& ui,
                                  api::APIKeyRepository& repository);

// The UUIDs of every key of NAME bound to OWNER.
Result<std::vector<std::string>> GetAPIKeyUUIDs(std::string_view owner, std::string_view name,
                                                api::APIKeyRepository& repository);

class ServiceAPIKeyCommandBase : public Command {
 public:
  explicit ServiceAPIKeyCommandBase(SharedServices& services) : services_(services) {}

 protected:
  std::string User();
  api::APIKeyRepository& Keys();

  // The CRN of the service ID of that name: the owner of its keys. Several service IDs of
  // the name are always a choice, whatever -f says.
  Result<std::string> KeyOwner(std::string_view service_id);

  SharedServices& services_;
};

}  // namespace zt::commands::iam
