/*
 * Decodes the JSON refusals of the token endpoints and turns them into errors that callers can
 * recognise again by their detail. Decoding reports no failure: what the body lacks becomes an
 * empty string, and the text methods choose what to show by testing for emptiness. The two fixed
 * errors are built on first use and shared from then on.
 */
#include "infra_plugin/errors/errors.h"

#include <nlohmann/json.hpp>

#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::errors {
namespace {

using i18n::T;

// The short name, not the one the program runs under: the values are made before the
// command line is read.
constexpr const char* kShortCommandName = "zt";

// A member of another type, such as a number, counts as missing, because get<std::string> would
// throw on it.
std::string Text(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return "";
  return found->get<std::string>();
}

}  // namespace

// Codes "E1", "Bad" and "Why" without a requirement give "E1 Bad", a line feed and "Why". An empty
// record still gives a blank and a line feed, so this text cannot be tested for emptiness.
std::string UVDError::Error() const {
  if (!Requirements.ErrorCode.empty()) {
    return Requirements.ErrorCode + " " + Requirements.ErrorMessage;
  }
  return ErrorCode + " " + ErrorMessage + "\n" + ErrorDetails;
}

// The requirement's message is tested here, but its code in Error(): a requirement with a message
// alone shows only here.
std::string UVDError::Description() const {
  if (!Requirements.ErrorMessage.empty()) return Requirements.ErrorMessage;
  if (!ErrorDetails.empty()) return ErrorDetails;
  return ErrorMessage;
}

// Inside the struct, plain Error names the method, so the type needs its zt:: prefix.
zt::Error UVDError::AsError() const {
  return zt::Error::WithDetail(Error(), ErrorKind::kGeneric, *this);
}

UVDError DecodeUVDError(const nlohmann::json& body) {
  UVDError error;
  if (!body.is_object()) return error;
  error.ErrorCode = Text(body, "errorCode");
  error.ErrorMessage = Text(body, "errorMessage");
  error.ErrorDetails = Text(body, "errorDetails");
  if (auto requirements = body.find("requirements");
      requirements != body.end() && requirements->is_object()) {
    error.Requirements.ErrorCode = Text(*requirements, "code");
    error.Requirements.ErrorMessage = Text(*requirements, "error");
  }
  return error;
}

const UVDError* AsUVDError(const Error& error) { return error.Detail<UVDError>(); }

// The text keeps the language in force at the first call; a later SetTranslate does not change it.
const Error& ErrLoginRequired() {
  static const Error error(T("Please run command '{{.CommandName}} login' to login to Qelt Cloud.",
                             {{"CommandName", kShortCommandName}}));
  return error;
}

const Error& ErrInitRequired() {
  static const Error error(
      T("Please run command '{{.CommandName}} sk init' to configure authentication before using "
        "Gen1 infrastructure service.",
        {{"CommandName", kShortCommandName}}));
  return error;
}

}  // namespace zt::infra_plugin::errors
