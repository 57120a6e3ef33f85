// What the "sk image" commands share: their class's base (the run's UI and image manager) and
// the image id argument.
#pragma once

#include <cstdint>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "infra_plugin/managers/image_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::image {

// A command over the run's UI and image manager.
class ImageCommand {
 public:
  ImageCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : UI(ui), ImageManager(*managers.ImageManager) {}

 protected:
  sdk::terminal::UI& UI;
  managers::ImageManager& ImageManager;
};

// The one positional argument as an image id, or the usage error.
Result<std::int64_t> ImageIdArgument(const cmdline::Context& context);

}  // namespace zt::infra_plugin::commands::image
