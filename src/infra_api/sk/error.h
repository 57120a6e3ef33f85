// The error of an infrastructure API call: the HTTP status, the API's exception name and
// message, and the failure underneath (network, reading, decoding) when there is one.
//
//   zt::Error e = sk::MakeError({.StatusCode = 404, .Exception = "...", .Message = "..."});
//   const sk::Error* api = e.Detail<sk::Error>();   // StatusCode, Exception, ...
//
// The zt::Error carries Text() as its message, kind kInfraApi and the status as code().
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/error.h"

namespace zt::infra_api::sk {

struct Error : ErrorDetail {
  std::int64_t StatusCode = 0;
  std::string Exception;  // JSON key "code"
  std::string Message;    // JSON key "error"
  std::shared_ptr<const zt::Error> Wrapped;

  Error() = default;
  Error(std::int64_t status, std::string exception, std::string message,
        std::shared_ptr<const zt::Error> wrapped = nullptr)
      : StatusCode(status),
        Exception(std::move(exception)),
        Message(std::move(message)),
        Wrapped(std::move(wrapped)) {}

  // The wrapped failure's text when there is one; else "<Exception>: " and "<Message> "
  // for the parts that are set, followed by "(HTTP <StatusCode>)" when the status is set.
  std::string Text() const;
};

zt::Error MakeError(const Error& error);
// An Error with the status and `wrapped` underneath (its text is the wrapped one's).
zt::Error WrapError(std::int64_t status, const zt::Error& wrapped);

}  // namespace zt::infra_api::sk
