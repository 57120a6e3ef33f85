// Masking credentials in the debug log, by the trace's rules (sdk/trace/trace.h): a member
// whose name is secret (trace::IsSecretName) shows the private-data placeholder as its value
// (an endpoint's URL excepted), so does a value member that a name member names secret,
// and every other text is masked as the trace masks it (JSON held in it, header lines, form
// fields, a URL's password). A body that does not parse as what it claims to be is not
// shown at all: HiddenWhole of its size stands for it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::infra_api::session {

inline constexpr std::string_view kHidden = "[PRIVATE DATA HIDDEN]";

// "[<size> BYTES HIDDEN: THEY COULD NOT BE MASKED]".
std::string HiddenWhole(std::size_t size);
// A JSON body with secret members masked at any depth, written back; empty text stays empty.
std::string MaskJsonText(std::string_view json);
// An XML-RPC message as it came, byte for byte (its declaration, comments and spacing
// too), but for what is masked: the values of secret struct members, the value member of a
// struct whose name or key member holds a secret name, the content of elements and the
// values of attributes with secret names, and every text as a reader joins it (a name
// split by a comment or CDATA reads whole). A message this reader does not read whole (a
// document type, an encoding other than UTF-8 or Latin-1) is hidden whole; empty text
// stays empty.
std::string MaskXmlText(std::string_view xml);
// Free text, such as a URL or the head of an HTTP message, masked by the trace's rules.
std::string MaskText(std::string_view text);

}  // namespace zt::infra_api::session
