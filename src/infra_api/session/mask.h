// Masking credentials in the debug log: members whose names mark a credential (see
// datatypes::IsSecretMemberName) get the private-data placeholder as their value.
#pragma once

#include <string>
#include <string_view>

namespace zt::infra_api::session {

inline constexpr std::string_view kHidden = "[PRIVATE DATA HIDDEN]";

// JSON text with secret members masked at any depth; text that does not parse (a reply
// cut short) is masked by its look, so a secret never shows either way.
std::string MaskJsonText(std::string_view json);
// An XML-RPC message with the values of secret struct members masked (the declaration is
// not shown); text that does not parse is masked by its look.
std::string MaskXmlText(std::string_view xml);

}  // namespace zt::infra_api::session
