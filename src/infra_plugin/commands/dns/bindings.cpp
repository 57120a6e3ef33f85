/*
 * Fills a map from command name to action, where running an action builds the command object from
 * the UI and the DNS manager and calls its Run.
 */
#include "infra_plugin/commands/dns/bindings.h"

#include "infra_plugin/commands/dns/dns.h"
#include "infra_plugin/managers/dns/dns_manager.h"

namespace zt::infra_plugin::commands::dns {
namespace {

template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  // The shared pointer is copied, so the manager set lives as long as the action, but `ui` is only
  // referenced and must outlive it. The manager is dereferenced when the action runs, not when it
  // is bound.
  return [&ui, managers](cmdline::Context& context) {
    return Command(ui, *managers->DNSManager).Run(context);
  };
}

}  // namespace

void BindDnsCommands(BindingMap& map, sdk::terminal::UI& ui,
                     const std::shared_ptr<ManagerSet>& managers) {
  map["sk dns-import"] = Bind<ImportCommand>(ui, managers);
  map["sk dns-record-add"] = Bind<RecordAddCommand>(ui, managers);
  map["sk dns-record-edit"] = Bind<RecordEditCommand>(ui, managers);
  map["sk dns-record-list"] = Bind<RecordListCommand>(ui, managers);
  map["sk dns-record-remove"] = Bind<RecordRemoveCommand>(ui, managers);
  map["sk dns-zone-create"] = Bind<ZoneCreateCommand>(ui, managers);
  map["sk dns-zone-delete"] = Bind<ZoneDeleteCommand>(ui, managers);
  map["sk dns-zone-list"] = Bind<ZoneListCommand>(ui, managers);
  map["sk dns-zone-print"] = Bind<ZonePrintCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::dns
