// The -c value of entry-create and entry-update: a JSON object written in-line between
// braces, or the name of a ".json" or ".txt" file that holds one. Nothing is trimmed.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "runtime/command_registry/command_definition.h"
#include "toolkit/error.h"

namespace zt::catalog_plugin::commands::kit {

// The -c flag, as every command that reads such a value offers it; its usage is a message id.
inline constexpr runtime::command_registry::FlagDefinition kParametersFlag = {
    .Name = "c",
    .Kind = cmdline::FlagKind::kString,
    .Usage =
        "Valid JSON object containing catalog-specific configuration parameters, provided "
        "either in-line or in a file. For a list of supported configuration parameters, "
        "see documentation for the particular catalog entry."};

// An object, or null when the JSON says null. ErrInvalidEntryInput for any other text,
// ErrReadFile when the file cannot be read, ErrParseJSON for anything but an object.
Result<nlohmann::ordered_json> readEntryBody(std::string_view value);

}  // namespace zt::catalog_plugin::commands::kit
