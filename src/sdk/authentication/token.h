// What both token clients share: the token record and their two errors. The shell has
// errors of the same names; these are other types (told apart by their detail).
#pragma once

#include <string>

#include "toolkit/error.h"

namespace zt::sdk::authentication {

struct Token {
  std::string AccessToken;
  std::string RefreshToken;  // empty when the service issued none
  std::string TokenType;

  // The value of an "Authorization" header, as the configuration stores it: the type, a
  // blank and the access token, trimmed ("bearer eyJ..."; the bare token without a type;
  // "" for an empty record).
  std::string Authorization() const;
};

// The service refused the token or credential as invalid. kInvalidToken.
struct InvalidTokenError : ErrorDetail {
  std::string Description;
};
// Message: the translation of "Invalid token: " followed by the description.
Error NewInvalidTokenError(std::string description);

// Any other error the service reported with an error code. kServer.
struct ServerError : ErrorDetail {
  int StatusCode = 0;
  std::string ErrorCode;
  std::string Description;
};
// Message: the translation of "Remote server error. Status code: {{.StatusCode}}, error
// code: {{.ErrorCode}}, message: {{.Message}}".
Error NewServerError(int status_code, std::string error_code, std::string description);

// The records of errors made above, or nullptr for any other error.
const InvalidTokenError* AsInvalidTokenError(const Error& error);
const ServerError* AsServerError(const Error& error);

}  // namespace zt::sdk::authentication
