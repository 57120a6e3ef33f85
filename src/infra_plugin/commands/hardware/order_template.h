// The bare-metal template file of "sk hardware create": one JSON object of order
// parameters, read by -m and written by -x.
//
//   auto parameters = ReadOrderTemplate(text);       // kinds of the known members checked
//   auto complete = CompleteOrderTemplate(*parameters);  // every required member there
//   auto text = WriteOrderTemplate(*parameters);     // compact, keys sorted, <>& escaped
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::infra_plugin::commands::hardware {

// A known member whose kind does not fit it: the template is valid JSON, but names a wrong
// value, which is the user's mistake rather than an unreadable file.
inline constexpr ErrorKind kMistypedTemplateMember{"hardware.mistyped_template_member"};

// The object's members; a null member is dropped (absent), a member of a known key whose
// kind does not fit it fails the read (kMistypedTemplateMember), other members are kept as
// they are.
Result<nlohmann::json> ReadOrderTemplate(std::string_view text);

// Gives a template without "billing" the flags' default, hourly, and fails naming the
// first required member that is still missing: an order without a host name, domain or
// size would otherwise go out with empty ones.
Status CompleteOrderTemplate(nlohmann::json& parameters);

Result<std::string> WriteOrderTemplate(const nlohmann::json& parameters);

}  // namespace zt::infra_plugin::commands::hardware
