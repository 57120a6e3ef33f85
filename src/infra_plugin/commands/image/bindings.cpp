/*
 * Fills the action map with one entry for each image command, so that a key leads to a callable
 * that builds the command and runs it.
 */
#include "infra_plugin/commands/image/bindings.h"

#include "infra_plugin/commands/image/image_commands.h"

namespace zt::infra_plugin::commands::image {
namespace {

// Nothing is built at binding time: each call creates a fresh command, and the image manager is
// dereferenced only then. The shared pointer is captured by value and keeps the manager set alive,
// while the UI is captured by reference and must outlive the map's actions.
template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  return [&ui, managers](cmdline::Context& parsed) {
    return Command(ui, *managers->ImageManager).Run(parsed);
  };
}

}  // namespace

void BindImageCommands(BindingMap& map, sdk::terminal::UI& ui,
                       const std::shared_ptr<ManagerSet>& managers) {
  map["sk image-delete"] = Bind<DeleteCommand>(ui, managers);
  map["sk image-detail"] = Bind<DetailCommand>(ui, managers);
  map["sk image-edit"] = Bind<EditCommand>(ui, managers);
  map["sk image-export"] = Bind<ExportCommand>(ui, managers);
  map["sk image-import"] = Bind<ImportCommand>(ui, managers);
  map["sk image-list"] = Bind<ListCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::image
