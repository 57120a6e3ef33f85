// "catalog templates", "catalog template" and "catalog template-run": the console's
// application templates, and a Cloud Foundry application made from one.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::catalog {

std::unique_ptr<Command> NewTemplatesCommand(SharedServices& services);
std::unique_ptr<Command> NewTemplateCommand(SharedServices& services);
std::unique_ptr<Command> NewTemplateRunCommand(SharedServices& services);

}  // namespace zt::commands::catalog
