// What the clients that hold a whole reply in memory say of one over its bound
// (kMaxReplyBodyBytes, or a listing's own), so that every client refuses it alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sdk/http/transport.h"
#include "toolkit/error.h"

namespace zt::sdk::http {

// Marks the error of a reply over its bound, for a caller that names the bound in its own
// words (a listing's page).
struct ReplyTooLarge : ErrorDetail {};

// The error of a reply over `limit` bytes, named by its declared length when the server gave
// one ("" when it gave none).
Error ReplyTooLargeError(std::string_view declared_length, std::size_t limit = kMaxReplyBodyBytes);
// The declared length as the server wrote it when it is over `limit`, a number too large for
// any integer included; "" otherwise. Such a reply is refused before its body is read.
std::string DeclaredLengthOverBound(const Response& reply, std::size_t limit = kMaxReplyBodyBytes);

}  // namespace zt::sdk::http
