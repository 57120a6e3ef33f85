// What the commands of the user's own API keys share: the owner "self", the user's name,
// the repository, and the look-up of a key by name, chosen when several share it.
#pragma once

#include <string>
#include <string_view>

#include "api/models/iam.h"
#include "commands/command.h"
#include "toolkit/error.h"

namespace zt::api::repositories {
class APIKeyRepository;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::iam {

inline constexpr const char* kSelf = "self";

Result<api::models::APIKey> FindKey(api::repositories::APIKeyRepository& repository,
                                    std::string_view name, sdk::terminal::UI& ui);

class APIKeyCommandBase : public Command {
 public:
  explicit APIKeyCommandBase(SharedServices& services) : services_(services) {}

 protected:
  std::string User();
  api::repositories::APIKeyRepository& Repository();
  SharedServices& services_;
};

}  // namespace zt::commands::iam
