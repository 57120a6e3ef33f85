/*
 * Maps the five firewall command names to actions, each of which builds its command object afresh
 * from the UI and the firewall manager when it is invoked.
 */
#include "infra_plugin/commands/firewall/bindings.h"

#include "infra_plugin/commands/firewall/firewall_commands.h"
#include "infra_plugin/managers/firewall/firewall_manager.h"

namespace zt::infra_plugin::commands::firewall {
namespace {

template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  // The UI is captured by reference and must outlive the stored action, while the copied
  // shared_ptr keeps the manager set alive.
  return [&ui, managers](cmdline::Context& context) {
    return Command(ui, *managers->FirewallManager).Run(context);
  };
}

}  // namespace

void BindFirewallCommands(BindingMap& map, sdk::terminal::UI& ui,
                          const std::shared_ptr<ManagerSet>& managers) {
  map["sk firewall-add"] = Bind<AddCommand>(ui, managers);
  map["sk firewall-cancel"] = Bind<CancelCommand>(ui, managers);
  map["sk firewall-detail"] = Bind<DetailCommand>(ui, managers);
  map["sk firewall-edit"] = Bind<EditCommand>(ui, managers);
  map["sk firewall-list"] = Bind<ListCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::firewall
