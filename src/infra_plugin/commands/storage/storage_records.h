// The command records of the block and file namespaces: each holds the UI and the storage
// manager for one run, and the access-changing ones the network manager too. Each namespace
// declares its own records with these in its own C++ namespace.
#pragma once

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class NetworkManager;
class StorageManager;
}

#define ZT_STORAGE_COMMAND(Name)                                            \
  class Name {                                                              \
   public:                                                                  \
    Name(sdk::terminal::UI& ui, managers::StorageManager& storage)          \
        : UI(ui), StorageManager(storage) {}                                \
    Status Run(cmdline::Context& context);                                  \
    sdk::terminal::UI& UI;                                                  \
    managers::StorageManager& StorageManager;                               \
  };

#define ZT_STORAGE_ACCESS_COMMAND(Name)                                     \
  class Name {                                                              \
   public:                                                                  \
    Name(sdk::terminal::UI& ui, managers::StorageManager& storage,          \
         managers::NetworkManager& network)                                 \
        : UI(ui), StorageManager(storage), NetworkManager(network) {}       \
    Status Run(cmdline::Context& context);                                  \
    sdk::terminal::UI& UI;                                                  \
    managers::StorageManager& StorageManager;                               \
    managers::NetworkManager& NetworkManager;                               \
  };
