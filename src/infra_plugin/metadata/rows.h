// A command's definition (commands/kit/command.h) made into the parser's record, its texts
// translated, only when the table is built.
#pragma once

#include <string_view>

#include "cmdline/app.h"
#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::metadata {

// The record of one definition, Category `category`, texts translated now.
cmdline::Command BuildRow(std::string_view category, const commands::kit::CommandDefinition& row);

}  // namespace zt::infra_plugin::metadata
