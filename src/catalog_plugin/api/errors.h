// The catalog service's error replies as error values: APIError when the body names an
// integer code, ResourceNotFoundError when that code is 404 (callers test for it by kind),
// and a plain "[status] body" error otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::catalog_plugin::api {

inline constexpr ErrorKind kAPIError{"catalog.api error"};
inline constexpr ErrorKind kResourceNotFound{"catalog.resource not found"};

struct APIError : ErrorDetail {
  std::int64_t ErrorCode = 0;  // "code"
  std::string ErrorMessage;    // "message"
  // "[code] message".
  std::string Text() const;
};

// The record of an APIError or ResourceNotFoundError, or null.
const APIError* AsAPIError(const Error& error);
bool IsResourceNotFound(const Error& error);

// The error of a reply outside 200 to 299. The 404 test reads the body's "code", not the
// status. `complete` false: the body is only the beginning of the reply.
Error handleErrorResponse(int status_code, std::string_view body, bool complete = true);

}  // namespace zt::catalog_plugin::api
