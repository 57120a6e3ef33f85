// The error of a reply outside 200 to 299 that no caller record took: its status code and
// its body as text. The message reads
// "Error response from server. Status code: 404; message: <body>" (not translated).
#pragma once

#include <string>

#include "toolkit/error.h"

namespace zt::sdk::common::rest {

struct ErrorResponse : ErrorDetail {
  int StatusCode = 0;
  std::string Message;
};

// A kErrorResponse error whose code() is the status and whose detail is the record.
Error NewErrorResponse(int status_code, std::string message);
// The record of an ErrorResponse error, or nullptr for any other error.
const ErrorResponse* AsErrorResponse(const Error& error);

}  // namespace zt::sdk::common::rest
