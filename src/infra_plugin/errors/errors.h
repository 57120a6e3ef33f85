// The plug-in's error values: UVDError, the refusal of the identity service's token
// endpoints, and the two fixed errors that name the command to run first.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "toolkit/error.h"

namespace zt::infra_plugin::errors {

// What the identity service demands before it issues a token.
struct Requirement {
  std::string ErrorCode;     // "code": the name of the second factor
  std::string ErrorMessage;  // "error"
};

// A refusal of "/oidc/token" or "/oidc/token/initiate", decoded from its JSON body.
struct UVDError : ErrorDetail {
  std::string ErrorCode;     // "errorCode", such as "ZTNIM0402E"
  std::string ErrorMessage;  // "errorMessage"
  std::string ErrorDetails;  // "errorDetails"
  Requirement Requirements;  // "requirements", one object

  // The requirement's code, a blank and its message when it has a code; else the code, a
  // blank, the message, a line feed and the details.
  std::string Error() const;
  // The requirement's message, else the details, else the message.
  std::string Description() const;
  // The value as an error that callers recognise by its detail (AsUVDError).
  zt::Error AsError() const;
};

// The members the body holds; a body that is no object gives an empty record.
UVDError DecodeUVDError(const nlohmann::json& body);
// The refusal an error carries, or null.
const UVDError* AsUVDError(const Error& error);

// "Please run command 'zt sk init' to configure authentication ..." and "Please run
// command 'zt login' ...": translated once, with the short command name "zt" whatever the
// program is called.
const Error& ErrInitRequired();
const Error& ErrLoginRequired();

}  // namespace zt::infra_plugin::errors
