/*
 * Builds errors that carry both a finished text for the user and a typed detail from which callers
 * can read the fields back. The invalid-usage error differs: it is a single static object,
 * recognised by the address of its detail and not by its text or kind.
 */
#include "runtime/error_kinds/errors.h"

#include <utility>

#include "runtime/error_kinds/translate_shim.h"

namespace zt::runtime::error_kinds {
namespace {

// Only the shared object carries this detail, so holding it means being that object.
struct InvalidUsageIdentity : ErrorDetail {};

}  // namespace

const Error& ErrInvalidUsage() {
  // Made on the first call, and the language guarantees one initialisation even when threads race
  // for it.
  static const Error shared =
      Error::WithDetail("invalid usage", ErrorKind::kInvalidUsage, InvalidUsageIdentity{});
  return shared;
}

bool IsInvalidUsage(const Error& error) {
  const auto* identity = error.Detail<InvalidUsageIdentity>();
  // Copies share the detail's address and so pass. An error without this detail type gives null
  // and is refused before the addresses are compared.
  return identity != nullptr && identity == ErrInvalidUsage().Detail<InvalidUsageIdentity>();
}

Error NewNotAuthenticateError(std::string_view cli_name) {
  // The command goes in as a field, so a translation can place it anywhere in the sentence. With
  // cli_name "zt" the coloured part is "zt login".
  std::string message =
      T("\nYour login state has expired. Use '{{.Command}}' to relogin and try again.\n",
        {{"Command", CommandColor(std::string(cli_name) + " login")}});
  return Error::WithDetail(std::move(message), ErrorKind::kNotAuthenticate, NotAuthenticateError{});
}

Error NewInvalidSSLCert(std::string url, std::string reason) {
  // The text is put together first because url and reason are moved into the detail afterwards.
  std::string message = T("Received invalid SSL certificate from ") + url;
  if (!reason.empty()) message += " - " + reason;
  InvalidSSLCert detail;
  detail.URL = std::move(url);
  detail.Reason = std::move(reason);
  return Error::WithDetail(std::move(message), ErrorKind::kInvalidSSLCert, std::move(detail));
}

Error NewInvalidTokenError(std::string message) {
  InvalidTokenError detail;
  // Copied, not moved, since the text below still needs it. The detail holds the message without
  // the translated prefix.
  detail.Message = message;
  return Error::WithDetail(T("Invalid auth token: ") + message, ErrorKind::kInvalidToken,
                           std::move(detail));
}

Error NewModelNotFoundError(std::string model_type, std::string model_name) {
  // The colour goes into the text only; the detail keeps the plain name, so callers can compare
  // it.
  std::string message = model_type + " " + EntityNameColor(model_name) + T(" was not found.");
  ModelNotFoundError detail;
  detail.ModelType = std::move(model_type);
  detail.ModelName = std::move(model_name);
  return Error::WithDetail(std::move(message), ErrorKind::kModelNotFound, std::move(detail));
}

Error NewServerError(int status_code, std::string message) {
  // Fields of this T are texts, hence the conversion of the code; the detail keeps it as a number.
  std::string text =
      T("Error response from server. Status code: {{.StatusCode}}; description: {{.Message}}.",
        {{"StatusCode", std::to_string(status_code)}, {"Message", message}});
  ServerError detail;
  detail.StatusCode = status_code;
  detail.Message = std::move(message);
  return Error::WithDetail(std::move(text), ErrorKind::kServer, std::move(detail));
}

}  // namespace zt::runtime::error_kinds
