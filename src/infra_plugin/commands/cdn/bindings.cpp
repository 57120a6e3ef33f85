/*
 * Connects the "sk cdn-…" command names to the code that runs them. BindCdnCommands stores one
 * action per name in the caller's map, and Bind makes each action from a command class. Nothing
 * runs at binding time: when an action is called, it builds its command from the UI and the CDN
 * manager, runs it on the given context and hands back the result.
 */
#include "infra_plugin/commands/cdn/bindings.h"

#include "infra_plugin/commands/cdn/cdn.h"
#include "infra_plugin/managers/cdn/cdn_manager.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  // The UI is captured by reference and must outlive the stored actions; the manager set is
  // captured as a shared_ptr copy, so each action keeps it alive.
  return [&ui, managers](cmdline::Context& context) {
    // The manager is looked up at call time, so it must be set by then, not when binding. The
    // command object is a temporary that lasts for this one call, so no state carries over between
    // runs.
    return Command(ui, *managers->CDNManager).Run(context);
  };
}

}  // namespace

void BindCdnCommands(BindingMap& map, sdk::terminal::UI& ui,
                     const std::shared_ptr<ManagerSet>& managers) {
  // The keys join "sk" and the command with a space but use a hyphen after "cdn"; a lookup has to
  // use exactly this spelling.
  map["sk cdn-cancel"] = Bind<CancelCommand>(ui, managers);
  map["sk cdn-detail"] = Bind<DetailCommand>(ui, managers);
  map["sk cdn-list"] = Bind<ListCommand>(ui, managers);
  map["sk cdn-load"] = Bind<LoadCommand>(ui, managers);
  map["sk cdn-options"] = Bind<OptionsCommand>(ui, managers);
  map["sk cdn-order"] = Bind<OrderCommand>(ui, managers);
  map["sk cdn-origin-add"] = Bind<AddOriginCommand>(ui, managers);
  map["sk cdn-origin-list"] = Bind<ListOriginCommand>(ui, managers);
  map["sk cdn-origin-remove"] = Bind<RemoveOriginCommand>(ui, managers);
  map["sk cdn-purge"] = Bind<PurgeCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::cdn
