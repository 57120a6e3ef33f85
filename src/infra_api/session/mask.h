// Masking credentials in the debug log: members whose names mark a credential (see
// datatypes::IsSecretMemberName) get the private-data placeholder as their value.
#pragma once

#include <string>
#include <string_view>

namespace zt::infra_api::session {

inline constexpr std::string_view kHidden = "[PRIVATE DATA HIDDEN]";

// JSON text with secret members masked at any depth; text that is not JSON is returned
// as it is.
std::string MaskJsonText(std::string_view json);
// An XML-RPC message with the values of secret struct members masked; text that is not
// XML is returned as it is.
std::string MaskXmlText(std::string_view xml);

}  // namespace zt::infra_api::session
