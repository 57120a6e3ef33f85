/*
 * Connects the IPsec action keys to their commands. Binding only stores callables in the map; the
 * command object is built when an action is called, runs once on the parsed context and is then
 * discarded.
 */
#include "infra_plugin/commands/ipsec/bindings.h"

#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/managers/ipsec/ipsec_manager.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  // The manager set is held by shared pointer, so it lives as long as the action does, but the UI
  // is only referred to and must outlive it. The IPsec manager is looked up at call time, not when
  // the map is filled.
  return [&ui, managers](cmdline::Context& context) {
    return Command(ui, *managers->IPSECManager).Run(context);
  };
}

}  // namespace

void BindIpsecCommands(BindingMap& map, sdk::terminal::UI& ui,
                       const std::shared_ptr<ManagerSet>& managers) {
  // Assigning through the index operator replaces an action already stored under the same key.
  map["sk ipsec-cancel"] = Bind<CancelCommand>(ui, managers);
  map["sk ipsec-config"] = Bind<ConfigCommand>(ui, managers);
  map["sk ipsec-detail"] = Bind<DetailCommand>(ui, managers);
  map["sk ipsec-list"] = Bind<ListCommand>(ui, managers);
  map["sk ipsec-order"] = Bind<OrderCommand>(ui, managers);
  map["sk ipsec-subnet-add"] = Bind<AddSubnetCommand>(ui, managers);
  map["sk ipsec-subnet-remove"] = Bind<RemoveSubnetCommand>(ui, managers);
  map["sk ipsec-translation-add"] = Bind<AddTranslationCommand>(ui, managers);
  map["sk ipsec-translation-remove"] = Bind<RemoveTranslationCommand>(ui, managers);
  map["sk ipsec-translation-update"] = Bind<UpdateTranslationCommand>(ui, managers);
  map["sk ipsec-update"] = Bind<UpdateCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::ipsec
