// The "sk ipsec" commands: tunnel contexts, their subnets and address translations through
// the IPsec manager. Each holds the UI and the manager for one run.
#pragma once

#include <cstdint>
#include <string>

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class IPSECManager;
}

namespace zt::infra_plugin::commands::ipsec {

#define ZT_IPSEC_COMMAND(Name)                                                    \
  class Name {                                                                    \
   public:                                                                        \
    Name(sdk::terminal::UI& ui, managers::IPSECManager& manager)                  \
        : UI(ui), IPSECManager(manager) {}                                        \
    Status Run(cmdline::Context& context);                                        \
    sdk::terminal::UI& UI;                                                        \
    managers::IPSECManager& IPSECManager;                                         \
  };                                                                              \
  inline Name New##Name(sdk::terminal::UI& ui, managers::IPSECManager& manager) { \
    return Name(ui, manager);                                                     \
  }

ZT_IPSEC_COMMAND(CancelCommand)
ZT_IPSEC_COMMAND(ConfigCommand)
ZT_IPSEC_COMMAND(DetailCommand)
ZT_IPSEC_COMMAND(ListCommand)
ZT_IPSEC_COMMAND(OrderCommand)
ZT_IPSEC_COMMAND(AddSubnetCommand)
ZT_IPSEC_COMMAND(RemoveSubnetCommand)
ZT_IPSEC_COMMAND(AddTranslationCommand)
ZT_IPSEC_COMMAND(RemoveTranslationCommand)
ZT_IPSEC_COMMAND(UpdateTranslationCommand)
ZT_IPSEC_COMMAND(UpdateCommand)

#undef ZT_IPSEC_COMMAND

// The context id of the first argument, or its usage error.
Result<std::int64_t> ContextIdArgument(const cmdline::Context& context);

// A subnet type word's attach and detach operations; false for any other word.
struct SubnetType {
  Status (managers::IPSECManager::*Attach)(std::int64_t, std::int64_t);
  Status (managers::IPSECManager::*Detach)(std::int64_t, std::int64_t);
};
Result<SubnetType> SubnetTypeOf(const std::string& word);

}  // namespace zt::infra_plugin::commands::ipsec
