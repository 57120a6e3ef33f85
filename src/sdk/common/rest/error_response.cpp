/*
 * Packs the status and body of a failed reply into a typed error, and hands that record back to
 * code that holds the error.
 */
#include "sdk/common/rest/error_response.h"

namespace zt::sdk::common::rest {

Error NewErrorResponse(int status_code, std::string message) {
  ErrorResponse detail;
  detail.StatusCode = status_code;
  detail.Message = std::move(message);
  // Uses detail.Message because message has been moved from; must run before detail is moved too.
  std::string text = "Error response from server. Status code: " + std::to_string(status_code) +
                     "; message: " + detail.Message;
  return Error::WithDetail(std::move(text), ErrorKind::kErrorResponse, std::move(detail),
                           status_code);
}

const ErrorResponse* AsErrorResponse(const Error& error) {
  return error.Is(ErrorKind::kErrorResponse) ? error.Detail<ErrorResponse>() : nullptr;
}

}  // namespace zt::sdk::common::rest
