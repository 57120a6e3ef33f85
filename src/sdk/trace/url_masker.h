// The trace's URL masker, which Sanitize applies last; url_masker.cpp states its rule.
#pragma once

#include <string>
#include <string_view>

namespace zt::sdk::trace {

// The text with the user part of every URL in it hidden (scheme://user:[PRIVATE DATA
// HIDDEN]@host, scheme://[PRIVATE DATA HIDDEN]@host for a user name alone or one with an empty
// password). In a text cut short (`cut`), a user part that reaches the cut before its "@" is
// hidden from its colon on.
std::string MaskUrlPasswords(std::string_view text, bool cut);

// Whether the text is a URL ("https://...") that carries no user part.
bool IsUrlWithoutAUserPart(std::string_view text);

}  // namespace zt::sdk::trace
