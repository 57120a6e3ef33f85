// What the clients that hold a whole reply in memory say of one over kMaxReplyBodyBytes, so
// that every client refuses it alike.
#pragma once

#include <string>
#include <string_view>

#include "sdk/http/transport.h"
#include "toolkit/error.h"

namespace zt::sdk::http {

// The error of a reply over kMaxReplyBodyBytes, named by its declared length when the server
// gave one ("" when it gave none).
Error ReplyTooLargeError(std::string_view declared_length);
// The declared length as the server wrote it when it is over kMaxReplyBodyBytes, a number too
// large for any integer included; "" otherwise. Such a reply is refused before its body is read.
std::string DeclaredLengthOverBound(const Response& reply);

}  // namespace zt::sdk::http
