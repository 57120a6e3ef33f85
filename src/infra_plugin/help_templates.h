// The plug-in's three help templates, their headings translated when they are made.
#pragma once

#include <string>

#include "cmdline/app.h"

namespace zt::infra_plugin {

std::string AppHelpTemplate();
std::string CommandHelpTemplate();
std::string SubcommandHelpTemplate();

// The three, as the application's templates.
cmdline::HelpTemplates initCustomizedHelp();

}  // namespace zt::infra_plugin
