// "sk vs create": orders one virtual server from flags, a template file, a liked server or
// six answers; or only writes the template (--export) or verifies the order (--test).
#pragma once

#include "cmdline/context.h"
#include "infra_plugin/managers/image/image_manager.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::virtual_server {

class CreateCommand {
 public:
  CreateCommand(sdk::terminal::UI& ui, managers::VirtualServerManager& virtual_server_manager,
                managers::ImageManager& image_manager,
                managers::WaitClock clock = managers::SystemWaitClock())
      : UI(ui),
        VirtualServerManager(virtual_server_manager),
        ImageManager(image_manager),
        clock_(std::move(clock)) {}
  Status Run(cmdline::Context& context);

  sdk::terminal::UI& UI;
  managers::VirtualServerManager& VirtualServerManager;
  managers::ImageManager& ImageManager;

 private:
  Result<managers::CreationParameters> CheckFlags(const cmdline::Context& context);
  Status AskParameters(managers::CreationParameters& parameters, bool& aborted);
  // Tags, user data, the table and the wait, after the server exists; every failure
  // collected.
  Status Finish(const cmdline::Context& context, const infra_api::datatypes::Virtual_Guest& guest);

  managers::WaitClock clock_;
};

}  // namespace zt::infra_plugin::commands::virtual_server
