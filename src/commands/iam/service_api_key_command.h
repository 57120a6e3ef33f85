// What the commands of a service ID's API keys share: the user's name, the repository, the
// owner of the keys (the CRN of the service ID named) and the look-ups of keys by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/command.h"
#include "toolkit/error.h"

namespace zt::api::repositories {
class APIKeyRepository;
}

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::iam {

class ServiceAPIKeyCommandBase : public Command {
 public:
  explicit ServiceAPIKeyCommandBase(SharedServices& services) : services_(services) {}

 protected:
  std::string User();
  api::repositories::APIKeyRepository& Keys();

  // The CRN of the service ID of that name: the owner of its keys. Several service IDs of
  // the name are always a choice, whatever -f says.
  Result<std::string> KeyOwner(std::string_view service_id);

  // The UUID of the key of NAME of that service ID; several keys are a choice, or an error
  // when fail_on_several.
  Result<std::string> KeyUUID(std::string_view service_id, std::string_view name,
                              bool fail_on_several);

  // The UUIDs of every key of NAME of that service ID.
  Result<std::vector<std::string>> KeyUUIDs(std::string_view service_id, std::string_view name);

  SharedServices& services_;
};

}  // namespace zt::commands::iam
