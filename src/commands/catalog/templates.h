// The definitions of the template commands of the "catalog" namespace: "catalog templates",
// "catalog template" and "catalog template-run", one file each.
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
