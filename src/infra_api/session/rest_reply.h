// Reading a REST reply: a 2xx body into the caller's result by its kind, any other status
// into the API error.
#pragma once

#include <string>

#include "infra_api/session/result.h"
#include "toolkit/error.h"

namespace zt::infra_api::session {

// A list result whose body is no array reads as a list of that one value ("null" and the
// empty body as no items); texts in quotes are unquoted; booleans and unsigned numbers
// are read from the text; Void reads nothing. A failure is an sk::Error with status 0.
Status DecodeRestReply(std::string body, ResultSink& result);
// The error of a reply with a status outside 200-299: "code" and "error" of its JSON body,
// or the decoding failure when the body is no such JSON.
zt::Error RestStatusError(int status, const std::string& body);

}  // namespace zt::infra_api::session
