/*
 * Formats a token as a header value and builds the two errors of the token clients. An error
 * carries both a translated message and a typed detail record, which the As functions hand back so
 * that callers can branch on the type instead of the text.
 */
#include "sdk/authentication/token.h"

#include "sdk/i18n/i18n.h"
#include "toolkit/text.h"

namespace zt::sdk::authentication {
std::string Token::Authorization() const {
  // Trimming removes the joining blank when either part is empty.
  return std::string(toolkit::Trim(TokenType + " " + AccessToken));
}

Error NewInvalidTokenError(std::string description) {
  InvalidTokenError detail;
  detail.Description = std::move(description);
  // The message reads the description, so it is built before the detail is moved away.
  std::string message = i18n::T("Invalid token: ") + detail.Description;
  return Error::WithDetail(std::move(message), ErrorKind::kInvalidToken, std::move(detail));
}

Error NewServerError(int status_code, std::string error_code, std::string description) {
  ServerError detail;
  detail.StatusCode = status_code;
  detail.ErrorCode = std::move(error_code);
  detail.Description = std::move(description);
  // The placeholders are filled by name, so a translation may reorder them.
  std::string message = i18n::T(
      "Remote server error. Status code: {{.StatusCode}}, error code: {{.ErrorCode}}, message: "
      "{{.Message}}",
      {{"StatusCode", status_code},
       {"ErrorCode", detail.ErrorCode},
       {"Message", detail.Description}});
  // The status code is passed twice, inside the detail and to the error itself.
  return Error::WithDetail(std::move(message), ErrorKind::kServer, std::move(detail), status_code);
}

const InvalidTokenError* AsInvalidTokenError(const Error& error) {
  return error.Detail<InvalidTokenError>();
}

const ServerError* AsServerError(const Error& error) { return error.Detail<ServerError>(); }

}  // namespace zt::sdk::authentication
