// The error kinds that many parts of the program create and that callers test for: the
// shared invalid-usage error and five records with fields. Each is a zt::Error of its own
// ErrorKind carrying its fields as a detail; the text is made when the error is made,
// with the translation and colours in force (both are fixed at start-up).
#pragma once

#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::runtime::error_kinds {

struct NotAuthenticateError : ErrorDetail {};

struct InvalidSSLCert : ErrorDetail {
  std::string URL;
  std::string Reason;  // may be empty
};

struct InvalidTokenError : ErrorDetail {
  std::string Message;
};

struct ModelNotFoundError : ErrorDetail {
  std::string ModelType;  // an English noun, not translated: "Space", "Service plan"
  std::string ModelName;
};

struct ServerError : ErrorDetail {
  int StatusCode = 0;
  std::string Message;
};

// The one shared invalid-usage error ("invalid usage"); commands return it on wrong
// arguments and the core runner answers it with "Incorrect Usage." and the help.
const Error& ErrInvalidUsage();
// True only for ErrInvalidUsage and its copies, not for another error of the same text
// or kind.
bool IsInvalidUsage(const Error& error);

// "\nYour login state has expired. Use '<cli> login' to relogin and try again.\n"
Error NewNotAuthenticateError(std::string_view cli_name);
// "Received invalid SSL certificate from <url>", then " - <reason>" when there is one.
Error NewInvalidSSLCert(std::string url, std::string reason);
// "Invalid auth token: <message>"
Error NewInvalidTokenError(std::string message);
// "<type> <name> was not found."
Error NewModelNotFoundError(std::string model_type, std::string model_name);
// "Error response from server. Status code: <code>; description: <message>."
Error NewServerError(int status_code, std::string message);

}  // namespace zt::runtime::error_kinds
