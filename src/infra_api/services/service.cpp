/*
 * Shared, untemplated ground for the service bindings: it normalizes object masks and passes calls
 * to the session.
 */
#include "infra_api/services/service.h"

namespace zt::infra_api::services {

// "id" stays as it is, "id,name" becomes "mask[id,name]", and "mask[id]" is not wrapped twice.
std::string MaskText(std::string_view mask) {
  if (mask.starts_with("mask[")) return std::string(mask);
  if (mask.find('[') != std::string_view::npos || mask.find(',') != std::string_view::npos) {
    return "mask[" + std::string(mask) + "]";
  }
  return std::string(mask);
}

Status CallSession(session::Session& session, const sk::Options& options, std::string_view service,
                   std::string_view method, std::initializer_list<datatypes::Value> args,
                   void* result, session::ResultSink (*sink)(void* result),
                   session::ResultTrace trace) {
  datatypes::Args values(args);
  // The session receives a pointer to this copy, so the caller's options stay unchanged; the copy
  // and the arguments live until the request returns.
  sk::Options copy = options;
  session::ResultSink target = sink(result);
  return session.DoRequestWith(service, method, values, &copy, target, trace);
}

Status CallNone(session::Session& session, const sk::Options& options, std::string_view service,
                std::string_view method, std::initializer_list<datatypes::Value> args,
                session::ResultTrace trace) {
  // Gives the sink somewhere to write; the value is then dropped.
  datatypes::Void result = 0;
  return CallSession(session, options, service, method, args, &result, &SinkOf<datatypes::Void>,
                     trace);
}

}  // namespace zt::infra_api::services
