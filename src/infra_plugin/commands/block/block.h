// The "sk block" commands. Each record holds the UI and the storage manager for one run (and
// the network manager, for the two commands that look addresses up); most run the code they
// share with "sk file" under the block namespace's table.
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/commands/storage/storage_namespace.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
// A declaration is enough here because the classes below hold only references. A source file that
// calls a method on one of them needs the full type.
class UI;
}
namespace zt::infra_plugin::managers {
class NetworkManager;
class StorageManager;
}

namespace zt::infra_plugin::commands::block {

// The block namespace's rules and texts.
extern const storage::StorageNamespace kBlockNamespace;

// Declares a command class with two reference members, which it neither owns nor can rebind, so
// the UI and the manager must outlive the command. The member StorageManager has the same name as
// its type, which is why the type is spelled managers::StorageManager throughout; inside Run the
// bare name means the member. Each use still needs its own Run defined elsewhere.
#define ZT_BLOCK_COMMAND(Name)                                              \
  class Name {                                                              \
   public:                                                                  \
    Name(sdk::terminal::UI& ui, managers::StorageManager& storage)          \
        : UI(ui), StorageManager(storage) {}                                \
    Status Run(cmdline::Context& context);                                  \
    sdk::terminal::UI& UI;                                                  \
    managers::StorageManager& StorageManager;                               \
  };

// The same class with a third reference for the network manager. A command moved from one macro to
// the other also changes its constructor, so its entry in bindings.cpp must switch between Bind
// and BindWithNetwork.
#define ZT_BLOCK_ACCESS_COMMAND(Name)                                       \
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

// The macros end in a semicolon of their own, so these lines carry none. Both macros are undefined
// after the list, which keeps their names out of the files that include this header.
ZT_BLOCK_ACCESS_COMMAND(AccessAuthorizeCommand)
ZT_BLOCK_COMMAND(AccessListCommand)
ZT_BLOCK_COMMAND(AccessPasswordCommand)
ZT_BLOCK_ACCESS_COMMAND(AccessRevokeCommand)
ZT_BLOCK_COMMAND(ReplicaFailbackCommand)
ZT_BLOCK_COMMAND(ReplicaFailoverCommand)
ZT_BLOCK_COMMAND(ReplicaLocationsCommand)
ZT_BLOCK_COMMAND(ReplicaOrderCommand)
ZT_BLOCK_COMMAND(ReplicaPartnersCommand)
ZT_BLOCK_COMMAND(SnapshotCancelCommand)
ZT_BLOCK_COMMAND(SnapshotCreateCommand)
ZT_BLOCK_COMMAND(SnapshotDeleteCommand)
ZT_BLOCK_COMMAND(SnapshotDisableCommand)
ZT_BLOCK_COMMAND(SnapshotEnableCommand)
ZT_BLOCK_COMMAND(SnapshotListCommand)
ZT_BLOCK_COMMAND(SnapshotOrderCommand)
ZT_BLOCK_COMMAND(SnapshotRestoreCommand)
ZT_BLOCK_COMMAND(VolumeCancelCommand)
ZT_BLOCK_COMMAND(VolumeCountCommand)
ZT_BLOCK_COMMAND(VolumeDetailCommand)
ZT_BLOCK_COMMAND(VolumeDuplicateCommand)
ZT_BLOCK_COMMAND(VolumeListCommand)
ZT_BLOCK_COMMAND(VolumeLunCommand)
ZT_BLOCK_COMMAND(VolumeOptionsCommand)
ZT_BLOCK_COMMAND(VolumeOrderCommand)

#undef ZT_BLOCK_COMMAND
#undef ZT_BLOCK_ACCESS_COMMAND

}  // namespace zt::infra_plugin::commands::block
