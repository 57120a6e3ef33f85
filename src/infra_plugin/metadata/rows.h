// A command's definition (commands/kit/command.h) made into the parser's record, its texts
// translated, only when the table is built. The namespaces not yet in the command model keep
// their definitions here as rows (metadata/<word>_commands.cpp), in the same shape without a
// Run; each goes when its namespace is converted.
#pragma once

#include <string_view>

#include "cmdline/app.h"
#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::metadata {

using FlagKind = cmdline::FlagKind;
using FlagRow = commands::kit::FlagDefinition;
using CommandRow = commands::kit::CommandDefinition;
using commands::kit::kForceFlag;

// The record of one definition, Category `category`, texts translated now.
cmdline::Command BuildRow(std::string_view category, const CommandRow& row);

}  // namespace zt::infra_plugin::metadata
