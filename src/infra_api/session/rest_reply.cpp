/*
 * Turns a REST reply body into the result its caller asked for, or into an error built by
 * sk::MakeError. DecodeRestReply first normalizes lists and bytes to bracketed form, then stores
 * by the sink's kind. RestStatusError instead reads the body as a code and message to go with an
 * HTTP status.
 */
#include "infra_api/session/rest_reply.h"

#include "infra_api/sk/error.h"
#include "toolkit/json_record.h"
#include "toolkit/number.h"

namespace zt::infra_api::session {
namespace {

struct ErrorReply {
  std::string code;
  std::string error;
};
void DescribeJson(toolkit::JsonFields& fields, ErrorReply& reply) {
  fields.Field("code", &reply.code).Field("error", &reply.error);
}

// Status 0 and an empty code mark a decoding failure; the original error travels along as the
// cause.
zt::Error DecodeFailure(const zt::Error& failure) {
  return sk::MakeError(
      sk::Error(0, "", failure.message(), std::make_shared<const zt::Error>(failure)));
}

}  // namespace

Status DecodeRestReply(std::string body, ResultSink& result) {
  if ((result.kind == ResultKind::kList || result.kind == ResultKind::kBytes) &&
      !body.starts_with("[")) {
    // A null list is an empty one, not a list of one empty record.
    if (result.kind == ResultKind::kList && body == "null") {
      result.clear();
      return {};
    }
    // A lone record is accepted as a list of one: {"a":1} becomes [{"a":1}].
    body = "[" + body + "]";
  }
  switch (result.kind) {
    case ResultKind::kVoid:
      return {};
    case ResultKind::kText: {
      if (body == "null") {
        result.text->clear();
      } else if (body.size() >= 2 && body.front() == '"' && body.back() == '"') {
        auto decoded = toolkit::DecodeJson(body, result.text);
        // The raw body is kept in the text even though the call fails.
        if (!decoded) {
          *result.text = body;
          return Fail(DecodeFailure(decoded.error()));
        }
      } else {
        *result.text = body;
      }
      return {};
    }
    case ResultKind::kBytes:
      if (body.size() < 2) {
        return Fail(DecodeFailure(Error("unexpected end of byte list", ErrorKind::kParse)));
      }
      // Strips the outer brackets, whether they came with the reply or were added above: both abc
      // and [abc] store abc.
      result.bytes->bytes = body.substr(1, body.size() - 2);
      return {};
    case ResultKind::kBool: {
      auto parsed = toolkit::ParseBool(body);
      *result.boolean = parsed.value_or(false);
      if (!parsed) return Fail(DecodeFailure(parsed.error()));
      return {};
    }
    case ResultKind::kUnsigned: {
      auto parsed = toolkit::ParseUint64WithBasePrefix(body);
      // Unlike the boolean case, which stores false on failure, the target stays untouched here.
      if (!parsed) return Fail(DecodeFailure(parsed.error()));
      *result.unsigned_value = *parsed;
      return {};
    }
    case ResultKind::kList:
    case ResultKind::kOther: {
      auto decoded = result.decode_json(body);
      if (!decoded) return Fail(DecodeFailure(decoded.error()));
      return {};
    }
  }
  return {};
}

zt::Error RestStatusError(int status, const std::string& body) {
  ErrorReply reply;
  auto decoded = toolkit::DecodeJson(body, &reply);
  // A body that is not the expected JSON still yields an error with the HTTP status, with the
  // decoder's message in place of the server's.
  if (!decoded) {
    return sk::MakeError(sk::Error(status, "", decoded.error().message(),
                                   std::make_shared<const zt::Error>(decoded.error())));
  }
  return sk::MakeError(sk::Error(status, reply.code, reply.error));
}

}  // namespace zt::infra_api::session
