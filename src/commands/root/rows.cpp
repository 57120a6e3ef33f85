#include "commands/command_row.h"
#include "commands/kit/deprecated_command.h"
#include "commands/root/api.h"
#include "commands/root/config.h"
#include "commands/root/info.h"
#include "commands/root/login.h"
#include "commands/root/logout.h"
#include "commands/root/regions.h"
#include "commands/root/target.h"
#include "commands/root/update.h"

namespace zt::commands::root {
namespace {

// The hidden old name "network regions", over a regions object of its own.
std::unique_ptr<Command> NewNetworkRegionsCommand(SharedServices& services) {
  return std::make_unique<kit::DeprecatedCommand>("network", "regions", "",
                                                  NewRegionsCommand(services));
}

}  // namespace

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {
      {1, NewApiCommand},       {2, NewLoginCommand},            {3, NewLogoutCommand},
      {4, NewTargetCommand},           {5, NewInfoCommand},
      {6, NewConfigCommand},    {113, NewNetworkRegionsCommand}, {167, NewUpdateCommand},
      {168, NewRegionsCommand},
  };
}

}  // namespace zt::commands::root
