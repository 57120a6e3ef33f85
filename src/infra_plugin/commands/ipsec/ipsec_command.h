// What the "sk ipsec" commands share: their class's base (the run's UI and IPsec manager),
// the context id argument and the subnet type words.
#pragma once

#include <cstdint>
#include <string>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::ipsec {

// A command over the run's UI and IPsec manager.
class IpsecCommand {
 public:
  IpsecCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers);

 protected:
  sdk::terminal::UI& UI;
  managers::IPSECManager& IPSECManager;
};

// The context id of the first argument, or its usage error.
Result<std::int64_t> ContextIdArgument(const cmdline::Context& context);

// A subnet type word's attach and detach operations; false for any other word.
struct SubnetType {
  Status (managers::IPSECManager::*Attach)(std::int64_t, std::int64_t);
  Status (managers::IPSECManager::*Detach)(std::int64_t, std::int64_t);
};
Result<SubnetType> SubnetTypeOf(const std::string& word);

}  // namespace zt::infra_plugin::commands::ipsec
