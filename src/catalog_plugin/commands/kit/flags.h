// The flags that several catalog commands declare alike; their usages are message ids.
#pragma once

#include "runtime/command_registry/command_definition.h"

namespace zt::catalog_plugin::commands::kit {

using runtime::command_registry::FlagDefinition;

inline constexpr FlagDefinition kGlobalFlag = {.Name = "global",
                                               .Usage = "Operate in global scope"};
inline constexpr FlagDefinition kJSONFlag = {.Name = "json",
                                             .Usage = "Output original JSON response"};
inline constexpr FlagDefinition kCSVFlag = {.Name = "csv", .Usage = "Output CSV file"};
// --col, which kit/columns.h reads.
inline constexpr FlagDefinition kColumnsFlag = {
    .Name = "col",
    .Kind = cmdline::FlagKind::kString,
    .Usage =
        "Specify additional columns for the table.  Currently \"group\", \"provider\", and "
        "\"tags\""};

}  // namespace zt::catalog_plugin::commands::kit
