// The "sk vlan" commands: order, cancel, show, rename and list VLANs, and the ordering
// options, through the network manager.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <thread>

#include "infra_plugin/commands/network/network_common.h"

namespace zt::infra_plugin::commands::vlan {

ZT_NETWORK_COMMAND(CancelCommand)
ZT_NETWORK_COMMAND(CreateCommand)
ZT_NETWORK_COMMAND(DetailCommand)
ZT_NETWORK_COMMAND(EditCommand)
ZT_NETWORK_COMMAND(ListCommand)
ZT_NETWORK_COMMAND(OptionsCommand)

// The one text a router query sends: the data centre's router host names joined by ",",
// or the empty text when the query failed. Receive waits for it and ends the task.
class RouterChannel {
 public:
  RouterChannel(std::thread task, std::future<std::string> text)
      : task_(std::move(task)), text_(std::move(text)) {}
  RouterChannel(RouterChannel&&) = default;
  ~RouterChannel();
  std::string Receive();

 private:
  std::thread task_;
  std::future<std::string> text_;
};

// Starts the query of the data centre's routers as a task of its own.
RouterChannel GetRouters(managers::NetworkManager& manager, std::int64_t datacenter_id);

}  // namespace zt::infra_plugin::commands::vlan
