// The one algorithm of access-authorize and access-revoke: the hosts gathered from the
// flags, the addresses looked up first, one storage call, one line per host.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"

namespace zt::infra_plugin::commands::storage {

struct AccessTexts {
  std::string_view failure;
  std::string_view virtual_server;
  std::string_view hardware;
  std::string_view ip_address;
  std::string_view subnet;
};

// The storage call: volume, hardware, virtual servers, IP addresses, subnets.
using AccessCall =
    std::function<Status(std::int64_t, const managers::IdList&, const managers::IdList&,
                         const managers::IdList&, const managers::IdList&)>;

Status RunAccessChange(const Space& space, UI& ui, managers::NetworkManager& network,
                       cmdline::Context& context, const AccessTexts& texts, const AccessCall& call);

}  // namespace zt::infra_plugin::commands::storage
