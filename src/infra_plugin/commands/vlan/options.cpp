// "sk vlan options": lists what a VLAN order can choose: types, data centres, sizes and routers.
#include <cstdint>
#include <future>
#include <string>
#include <thread>

#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/commands/kit/tables.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vlan {
namespace {

class Options final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kOptions = {
    .Name = "options",
    .Description = "List all the options for creating VLAN",
    .Usage =
        "${COMMAND_NAME} sk vlan options\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vlan options\n"
        "   This command lists all options for creating a VLAN, e.g. VLAN type, datacenters, "
        "subnet size and routers.",
    .Run = &kit::Run<Options>,
};

using namespace kit;
using i18n::T;

namespace {

// The one text a router query sends: the data centre's router host names joined by ",",
// or the empty text when the query failed. Receive waits for it and ends the task.
class RouterChannel {
 public:
  RouterChannel(std::thread task, std::future<std::string> text)
      : task_(std::move(task)), text_(std::move(text)) {}
  RouterChannel(RouterChannel&&) = default;
  ~RouterChannel() {
    if (task_.joinable()) task_.join();
  }
  std::string Receive() {
    std::string text = text_.get();
    task_.join();
    return text;
  }

 private:
  std::thread task_;
  std::future<std::string> text_;
};

// Starts the query of the data centre's routers as a task of its own.
RouterChannel GetRouters(managers::NetworkManager& manager, std::int64_t datacenter_id) {
  std::promise<std::string> promise;
  std::future<std::string> text = promise.get_future();
  std::thread task([&manager, datacenter_id, promise = std::move(promise)]() mutable {
    // A failed query is no failure of the listing: the data centre's cell stays empty.
    auto routers = manager.ListRouters(datacenter_id);
    promise.set_value(routers ? cells::StringSliceToString(*routers) : std::string());
  });
  return RouterChannel(std::move(task), std::move(text));
}

}  // namespace

Status Options::Run(cmdline::Context&) {
  auto table = UI.Table({T("name"), T("value")});
  auto datacenters = NetworkManager.ListDatacenters();
  if (!datacenters) {
    return Fail(FailureError("Failed to list datacenters.\n", {}, datacenters.error()));
  }
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> names;
  // One query in flight at a time: the session serves one call after the other.
  for (const auto& [id, name] : *datacenters) {
    rows.push_back({name, GetRouters(NetworkManager, id).Receive()});
    names.push_back(name);
  }
  std::string routers = TableText({"datacenter", "hostname"}, rows);
  table->Add({T("VLAN type"), "public,private"});
  table->Add({T("datacenters"), cells::StringSliceToString(names)});
  table->Add({T("subnet size "), "8,16,32"});
  table->Add({T("routers"), routers});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::vlan
