/*
 * Builds exit errors from translated texts and recognizes a not-found failure by its text.
 */
#include "infra_plugin/commands/kit/errors.h"

#include "cmdline/app.h"

namespace zt::infra_plugin::commands::kit {

Error UsageError(std::string_view message_id, const i18n::Fields& fields, int code) {
  return cmdline::NewExitError(i18n::T(message_id, fields), code);
}

Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause,
                   int code) {
  return cmdline::NewExitError(i18n::T(message_id, fields) + cause.message(), code);
}

bool IsObjectNotFound(const Error& error) {
  // Matches anywhere in the message, so an error wrapped by FailureError, which keeps the cause's
  // text, is still recognized.
  return error.message().find("Skarneth_Exception_ObjectNotFound") != std::string::npos;
}

}  // namespace zt::infra_plugin::commands::kit
