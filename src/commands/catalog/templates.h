// "catalog templates", "catalog template" and "catalog template-run": the console's
// application templates, and a Cloud Foundry application made from one.
#pragma once

#include <memory>

#include "commands/command.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::catalog {

extern const CommandDefinition kTemplates;
extern const CommandDefinition kTemplate;
extern const CommandDefinition kTemplateRun;

}  // namespace zt::commands::catalog
