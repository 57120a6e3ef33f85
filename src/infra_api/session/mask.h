// Masking credentials in the debug log: members whose names mark a credential (see
// datatypes::IsSecretMemberName) get the private-data placeholder as their value.
#pragma once

#include <string>
#include <string_view>

namespace zt::infra_api::session {

inline constexpr std::string_view kHidden = "[PRIVATE DATA HIDDEN]";

// JSON text with secret members masked at any depth, also inside a JSON document held in a
// string; text that does not parse (a reply cut short) is masked by its look, so a secret
// never shows either way. What cannot be masked is not shown: HiddenWhole of its size.
std::string MaskJsonText(std::string_view json);
// "[<size> BYTES HIDDEN: THEY COULD NOT BE MASKED]".
std::string HiddenWhole(std::size_t size);
// The URL with the password of its user part ("https://user:password@host") masked.
std::string MaskUrlUserInfo(std::string_view url);
// An XML-RPC message with the values of secret struct members masked (the declaration is
// not shown); text that does not parse is masked by its look.
std::string MaskXmlText(std::string_view xml);

}  // namespace zt::infra_api::session
