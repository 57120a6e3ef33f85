// catalog entry-visibility: who owns an entry, whether it is restricted, and which
// accounts it includes or excludes, with the accounts shown by their e-mail addresses.
#pragma once

#include <memory>

#include "catalog_plugin/command/command.h"

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewEntryVisibility();

}  // namespace zt::catalog_plugin::commands
