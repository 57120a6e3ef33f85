// The "sk image" commands, each over the console UI and the image manager; export and
// import are bound but not in the table.
#pragma once

#include <cstdint>

#include "cmdline/context.h"
#include "infra_plugin/managers/image/image_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::image {

// The one positional argument as an image id, or the usage error.
Result<std::int64_t> ImageIdArgument(const cmdline::Context& context);

#define ZT_IMAGE_COMMAND(Name)                                               \
  class Name {                                                               \
   public:                                                                   \
    Name(sdk::terminal::UI& ui, managers::ImageManager& manager)             \
        : UI(ui), ImageManager(manager) {}                                   \
    Status Run(cmdline::Context& context);                                   \
    sdk::terminal::UI& UI;                                                   \
    managers::ImageManager& ImageManager;                                    \
  }

ZT_IMAGE_COMMAND(DeleteCommand);
ZT_IMAGE_COMMAND(DetailCommand);
ZT_IMAGE_COMMAND(EditCommand);
ZT_IMAGE_COMMAND(ListCommand);
ZT_IMAGE_COMMAND(ExportCommand);
ZT_IMAGE_COMMAND(ImportCommand);

#undef ZT_IMAGE_COMMAND

}  // namespace zt::infra_plugin::commands::image
