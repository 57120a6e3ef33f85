/*
 * Composes an API error's message and packs the error into a zt::Error as its detail.
 */
#include "infra_api/sk/error.h"

namespace zt::infra_api::sk {

std::string Error::Text() const {
  // The status is not added to a wrapped failure's text; it remains in StatusCode.
  if (Wrapped) return Wrapped->message();
  std::string text;
  if (!Exception.empty()) text += Exception + ": ";
  if (!Message.empty()) text += Message + " ";
  // "Not found" with 404 gives "Not found (HTTP 404)".
  if (StatusCode != 0) return text + "(HTTP " + std::to_string(StatusCode) + ")";
  return text;
}

zt::Error MakeError(const Error& error) {
  return zt::Error::WithDetail(error.Text(), ErrorKind::kInfraApi, error,
                               static_cast<int>(error.StatusCode));
}

zt::Error WrapError(std::int64_t status, const zt::Error& wrapped) {
  return MakeError(Error(status, "", "", std::make_shared<const zt::Error>(wrapped)));
}

}  // namespace zt::infra_api::sk
