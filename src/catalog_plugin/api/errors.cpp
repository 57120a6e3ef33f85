/*
 * Builds the Error for a failed reply from its body: the decoded "code" picks the error's kind,
 * and AsAPIError and IsResourceNotFound later read back what handleErrorResponse stored.
 */
#include "catalog_plugin/api/errors.h"

#include "sdk/rest/error_response.h"
#include "toolkit/format.h"
#include "toolkit/json_record.h"

namespace zt::catalog_plugin::api {
namespace {

struct ErrorBody {
  std::int64_t code = 0;
  std::string message;
};

void DescribeJson(toolkit::JsonFields& f, ErrorBody& body) {
  f.Field("code", &body.code).Field("message", &body.message);
}

}  // namespace

std::string APIError::Text() const { return toolkit::Sprintf("[%d] %s", ErrorCode, ErrorMessage); }

const APIError* AsAPIError(const Error& error) { return error.Detail<APIError>(); }

bool IsResourceNotFound(const Error& error) { return error.Is(kResourceNotFound); }

Error handleErrorResponse(int status_code, std::string_view body, bool complete) {
  // A body that is no JSON object, or whose members have other types, leaves them zero.
  ErrorBody decoded;
  (void)toolkit::DecodeJson(body, &decoded);
  // Zero stands for "no code", so a body that really says "code": 0 also takes this branch.
  if (decoded.code == 0) {
    return Error(
        toolkit::Sprintf("[%d] %s", status_code, sdk::rest::BodyForMessage(body, complete)),
        ErrorKind::kGeneric, status_code);
  }
  APIError detail;
  detail.ErrorCode = decoded.code;
  detail.ErrorMessage = decoded.message;
  std::string text = detail.Text();
  // Status 400 with {"code":404,"message":"gone"} gives "[404] gone" of kind kResourceNotFound,
  // still carrying status 400. The text is made before detail is moved away.
  return Error::WithDetail(std::move(text), decoded.code == 404 ? kResourceNotFound : kAPIError,
                           std::move(detail), status_code);
}

}  // namespace zt::catalog_plugin::api
