#include "commands/catalog/templates.h"
#include "commands/command_row.h"

namespace zt::commands::catalog {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() { return {&kTemplates, &kTemplate, &kTemplateRun}; }

}  // namespace zt::commands::catalog
