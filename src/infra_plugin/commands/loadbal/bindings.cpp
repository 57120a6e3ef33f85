/*
 * Fills the action map for the load balancer commands: a key such as "sk loadbal-cancel" leads to
 * an action that makes the command's object and runs it. Binding itself makes no command and
 * touches no manager; both wait until the action is called. The actions share one UI and one
 * manager set.
 */
#include "infra_plugin/commands/loadbal/bindings.h"

#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"
#include "infra_plugin/managers/network/network_manager.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  // `ui` is held by reference and has to outlive the action, while the copied shared_ptr keeps the
  // set itself alive. The managers inside are dereferenced at each call, so they have to be there
  // by then, not yet when binding.
  return [&ui, managers](cmdline::Context& context) {
    // The constructor decides at compile time: a command that also accepts the network manager
    // gets both, any other gets the load balancer manager alone.
    if constexpr (std::is_constructible_v<Command, sdk::terminal::UI&,
                                          managers::LoadBalancerManager&,
                                          managers::NetworkManager&>) {
      return Command(ui, *managers->LoadBalancerManager, *managers->NetworkManager).Run(context);
    } else {
      return Command(ui, *managers->LoadBalancerManager).Run(context);
    }
  };
}

}  // namespace

void BindLoadbalCommands(BindingMap& map, sdk::terminal::UI& ui,
                         const std::shared_ptr<ManagerSet>& managers) {
  // Every row yields the same action type, so a key paired with the wrong command still compiles.
  map["sk loadbal-cancel"] = Bind<CancelCommand>(ui, managers);
  map["sk loadbal-create"] = Bind<CreateCommand>(ui, managers);
  map["sk loadbal-create-options"] = Bind<OptionsCommand>(ui, managers);
  map["sk loadbal-detail"] = Bind<DetailCommand>(ui, managers);
  map["sk loadbal-group-add"] = Bind<AddGroupCommand>(ui, managers);
  map["sk loadbal-group-delete"] = Bind<DeleteGroupCommand>(ui, managers);
  map["sk loadbal-group-edit"] = Bind<EditGroupCommand>(ui, managers);
  map["sk loadbal-group-reset"] = Bind<ResetGroupCommand>(ui, managers);
  map["sk loadbal-health-checks"] = Bind<HealthChecksCommand>(ui, managers);
  map["sk loadbal-list"] = Bind<ListCommand>(ui, managers);
  map["sk loadbal-routing-methods"] = Bind<RoutingMethodCommand>(ui, managers);
  map["sk loadbal-routing-types"] = Bind<RoutingTypeCommand>(ui, managers);
  map["sk loadbal-service-add"] = Bind<AddServiceCommand>(ui, managers);
  map["sk loadbal-service-delete"] = Bind<DeleteServiceCommand>(ui, managers);
  map["sk loadbal-service-edit"] = Bind<EditServiceCommand>(ui, managers);
  map["sk loadbal-service-toggle"] = Bind<ToggleServiceCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::loadbal
