// The bare-metal template file of "sk hardware create": one JSON object of order
// parameters, read by -m and written by -x.
//
//   auto parameters = ReadOrderTemplate(text);       // kinds of the known members checked
//   auto text = WriteOrderTemplate(*parameters);     // compact, keys sorted, <>& escaped
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "toolkit/error.h"

namespace zt::infra_plugin::commands::hardware {

// The object's members; a null member is dropped (absent), a member of a known key whose
// kind does not fit it fails the read, other members are kept as they are.
Result<nlohmann::json> ReadOrderTemplate(std::string_view text);

Result<std::string> WriteOrderTemplate(const nlohmann::json& parameters);

}  // namespace zt::infra_plugin::commands::hardware
