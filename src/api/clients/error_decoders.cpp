/*
 * Turns the body of a failed service reply into an Error in three layers. The DescribeJson
 * overloads tie JSON keys to record fields, the Unmarshal functions parse a body and accept it
 * only if the fields that mark that record are filled, and the Decode functions pick the text to
 * show. Parsing starts afresh from the body on each attempt and no state is shared, so a refused
 * record leaves nothing behind for the next one. Where a decoder tries several records, their
 * order decides which text the user sees.
 */
#include "api/clients/error_decoders.h"

#include <utility>

#include "runtime/error_kinds/errors.h"
#include "sdk/rest/error_response.h"
#include "toolkit/format.h"
#include "toolkit/json_record.h"
#include "toolkit/product.h"

namespace zt::api::clients {
namespace {

// A record is recognised only when the whole body reads into it without a type mismatch;
// a body that is not JSON, or a key of the wrong type, leaves it unrecognised.
template <class Record>
std::optional<Record> Read(std::string_view body) {
  // Fields start at their defaults, 0 or empty text, and the readers below test for those values
  // to tell whether the record was really there.
  Record record;
  if (!toolkit::DecodeJson(body, &record)) return std::nullopt;
  return record;
}

// The text under one key of a JSON object.
std::optional<std::string> ReadText(std::string_view body, std::string_view key) {
  // An empty text comes back as a value rather than as nullopt, so callers have to test for both.
  std::string value;
  auto read = toolkit::DecodeJsonWith(body, {}, [&](toolkit::JsonReader& reader) {
    // An array or a bare text is valid JSON but has no keys, so it is reported as a type mismatch
    // before any field is looked up.
    if (reader.kind() != toolkit::JsonKind::kObject) {
      reader.WrongType("object");
      return;
    }
    reader.Field(key, &value);
  });
  if (!read) return std::nullopt;
  return value;
}

// The server's text as messages show it: control characters escaped, a long text cut
// with a note of how much was left out.
Error ServerError(int status_code, std::string_view text) {
  return runtime::error_kinds::NewServerError(status_code, sdk::rest::BodyForMessage(text));
}

// The last step of every decoder, reached when no record matched. The body passes through the same
// escaping and cutting as a recognised text.
Error RawBodyError(int status_code, std::string_view body) {
  return ServerError(status_code, body);
}

// Status 404 and "no such group" give "404 no such group".
std::string StatusAndMessage(int status_code, const std::string& message) {
  return std::to_string(status_code) + " " + message;
}

}  // namespace

// The strings are the service's own key names, so a field may be renamed freely but a changed
// string no longer matches what the service sends.
void DescribeJson(toolkit::JsonFields& fields, CCError& record) {
  fields.Field("code", &record.Code)
      .Field("error_code", &record.ErrorCode)
      .Field("description", &record.Description);
}

// The value under "error" is itself a CCError, read through that record's own key list.
void DescribeJson(toolkit::JsonFields& fields, KVRPError1& record) {
  fields.Field("error", &record.ErrorRecord).Field("region", &record.Region);
}

void DescribeJson(toolkit::JsonFields& fields, IAMErrorContext& record) {
  fields.Field("requestId", &record.RequestId)
      .Field("requestType", &record.RequestType)
      .Field("userAgent", &record.UserAgent)
      .Field("clientIp", &record.ClientIp)
      .Field("instanceId", &record.InstanceId)
      .Field("host", &record.Host)
      .Field("startTime", &record.StartTime)
      .Field("endTime", &record.EndTime)
      .Field("elapsedTime", &record.ElapsedTime)
      .Field("locale", &record.Locale);
}

void DescribeJson(toolkit::JsonFields& fields, IAMError& record) {
  fields.Field("context", &record.Context)
      .Field("errorCode", &record.ErrorCode)
      .Field("errorMessage", &record.ErrorMessage)
      .Field("errorDetails", &record.ErrorDetails);
}

void DescribeJson(toolkit::JsonFields& fields, AccountError& record) {
  fields.Field("error_description", &record.Description)
      .Field("error_code", &record.ErrorCode)
      .Field("message", &record.Message);
}

// Both "code" and "rc" are texts here, unlike the numeric "code" of CCError.
void DescribeJson(toolkit::JsonFields& fields, ContainerErrorResponse1& record) {
  fields.Field("code", &record.Code)
      .Field("rc", &record.StatusCode)
      .Field("description", &record.Description)
      .Field("incident_id", &record.IncidentId);
}

void DescribeJson(toolkit::JsonFields& fields, ContainerErrorResponse2& record) {
  fields.Field("StatusCode", &record.StatusCode).Field("message", &record.Description);
}

Error CCError::ToError(int status_code) const {
  // This case replaces the server's text altogether: status, code and description are dropped in
  // favour of an error built from the CLI's name. The comparison is exact and case-sensitive.
  if (ErrorCode == "CF-NotAuthenticated")
    return runtime::error_kinds::NewNotAuthenticateError(toolkit::CLIName());
  // Code 10001 with description "Bad request" reads "10001 Bad request".
  return ServerError(status_code, std::to_string(Code) + " " + Description);
}

std::string ContainerErrorResponse1::Message() const {
  return toolkit::Sprintf(
      "Server error, status code: %s, error code: %s, incident id: %s, "
      "message: %s",
      StatusCode, Code, IncidentId, Description);
}

std::string ContainerErrorResponse2::Message() const {
  return toolkit::Sprintf("Server error, status code: %d, message: %s", StatusCode, Description);
}

std::optional<CCError> UnmarshalCCError(std::string_view body) {
  auto record = Read<CCError>(body);
  // "error_code" is not required, but a record with code 0 or no description is refused, even when
  // it carries "CF-NotAuthenticated".
  if (!record || record->Code == 0 || record->Description.empty()) return std::nullopt;
  return record;
}

std::optional<KVRPError1> UnmarshalKVRPError1(std::string_view body) {
  auto record = Read<KVRPError1>(body);
  // The nested error must meet the same condition as a plain CCError, and the region must be
  // present as well.
  if (!record || record->Region.empty() || record->ErrorRecord.Code == 0 ||
      record->ErrorRecord.Description.empty()) {
    return std::nullopt;
  }
  return record;
}

std::optional<KVRPError2> UnmarshalKVRPError2(std::string_view body) {
  auto text = ReadText(body, "message");
  if (!text || text->empty()) return std::nullopt;
  return KVRPError2{std::move(*text)};
}

std::optional<KVRPError3> UnmarshalKVRPError3(std::string_view body) {
  auto text = ReadText(body, "error_description");
  if (!text || text->empty()) return std::nullopt;
  return KVRPError3{std::move(*text)};
}

std::optional<KVRPError4> UnmarshalKVRPError4(std::string_view body) {
  auto text = ReadText(body, "error");
  if (!text || text->empty()) return std::nullopt;
  return KVRPError4{std::move(*text)};
}

std::optional<AccountError> UnmarshalAccountError(std::string_view body) {
  auto record = Read<AccountError>(body);
  // Either a description or a code is enough. A body holding only "message" is refused and is
  // shown raw.
  if (!record || (record->Description.empty() && record->ErrorCode.empty())) return std::nullopt;
  return record;
}

std::optional<ConsoleErrorResponse> UnmarshalConsoleError(std::string_view body) {
  auto text = ReadText(body, "message");
  if (!text || text->empty()) return std::nullopt;
  return ConsoleErrorResponse{std::move(*text)};
}

std::optional<UsageError> UnmarshalUsageError(std::string_view body) {
  auto text = ReadText(body, "message");
  if (!text || text->empty()) return std::nullopt;
  return UsageError{std::move(*text)};
}

std::optional<IAMError> UnmarshalIAMError(std::string_view body) {
  auto record = Read<IAMError>(body);
  // The context and the details are optional, but they belong to the record, so a wrong type in
  // them refuses the whole body.
  if (!record || record->ErrorCode.empty() || record->ErrorMessage.empty()) return std::nullopt;
  return record;
}

std::optional<ResourceManagerError> UnmarshalResourceManagerError(std::string_view body) {
  auto text = ReadText(body, "message");
  if (!text || text->empty()) return std::nullopt;
  return ResourceManagerError{std::move(*text)};
}

std::optional<ResourceControllerError> UnmarshalResourceControllerError(std::string_view body) {
  auto text = ReadText(body, "message");
  if (!text || text->empty()) return std::nullopt;
  return ResourceControllerError{std::move(*text)};
}

// The catalog shares the resource controller's record and condition, so a change there applies to
// both.
std::optional<ResourceControllerError> UnmarshalResourceCatalogError(std::string_view body) {
  return UnmarshalResourceControllerError(body);
}

std::optional<ContainerErrorResponse1> UnmarshalContainerErrorResponse1(std::string_view body) {
  auto record = Read<ContainerErrorResponse1>(body);
  if (!record || record->Code.empty()) return std::nullopt;
  return record;
}

std::optional<ContainerErrorResponse2> UnmarshalContainerErrorResponse2(std::string_view body) {
  auto record = Read<ContainerErrorResponse2>(body);
  if (!record || record->Description.empty()) return std::nullopt;
  return record;
}

Error DecodeCCError(int status_code, std::string_view body) {
  if (auto record = UnmarshalCCError(body)) return record->ToError(status_code);
  return RawBodyError(status_code, body);
}

// The plain controller error goes first, then the nested one, then the single texts. "error"
// serves two forms: an object can match KVRPError1, a text only KVRPError4. A body with both
// "message" and "error" as texts shows "message".
Error DecodeKVRPError(int status_code, std::string_view body) {
  if (auto record = UnmarshalCCError(body)) return record->ToError(status_code);
  // The region the error came from is not shown.
  if (auto record = UnmarshalKVRPError1(body)) return record->ErrorRecord.ToError(status_code);
  if (auto record = UnmarshalKVRPError2(body)) {
    return ServerError(status_code, record->Description);
  }
  if (auto record = UnmarshalKVRPError3(body)) {
    return ServerError(status_code, record->Description);
  }
  if (auto record = UnmarshalKVRPError4(body)) {
    return ServerError(status_code, record->Description);
  }
  return RawBodyError(status_code, body);
}

Error DecodeAccountError(int status_code, std::string_view body) {
  if (auto record = UnmarshalAccountError(body)) {
    // The error code itself is not shown; a record with only a code gives an empty message.
    return ServerError(status_code,
                       record->Description.empty() ? record->Message : record->Description);
  }
  return RawBodyError(status_code, body);
}

Error DecodeConsoleError(int status_code, std::string_view body) {
  if (auto record = UnmarshalConsoleError(body)) {
    return ServerError(status_code, record->Description);
  }
  return RawBodyError(status_code, body);
}

Error DecodeUsageError(int status_code, std::string_view body) {
  if (auto record = UnmarshalUsageError(body)) {
    return ServerError(status_code, record->Description);
  }
  return RawBodyError(status_code, body);
}

Error DecodeIAMError(int status_code, std::string_view body) {
  if (auto record = UnmarshalIAMError(body)) {
    // Code "E7" and message "expired" give "E7 expired"; the details are left out.
    return ServerError(status_code, record->ErrorCode + " " + record->ErrorMessage);
  }
  return RawBodyError(status_code, body);
}

Error DecodeResourceManagerError(int status_code, std::string_view body) {
  if (auto record = UnmarshalResourceManagerError(body)) {
    return ServerError(status_code, StatusAndMessage(status_code, record->Message));
  }
  return RawBodyError(status_code, body);
}

Error DecodeResourceControllerError(int status_code, std::string_view body) {
  if (auto record = UnmarshalResourceControllerError(body)) {
    return ServerError(status_code, StatusAndMessage(status_code, record->Message));
  }
  return RawBodyError(status_code, body);
}

Error DecodeResourceCatalogError(int status_code, std::string_view body) {
  if (auto record = UnmarshalResourceCatalogError(body)) {
    return ServerError(status_code, StatusAndMessage(status_code, record->Message));
  }
  return RawBodyError(status_code, body);
}

// The form with a text "code" is tried first; a body such as {"message":"gone"} has none and falls
// to the second form.
Error DecodeContainerError(int status_code, std::string_view body) {
  if (auto record = UnmarshalContainerErrorResponse1(body)) {
    // The text is built before the record is moved into the error, since Message() reads its
    // fields. It shows the body's "rc", not the HTTP status.
    std::string message = sdk::rest::BodyForMessage(record->Message());
    return Error::WithDetail(std::move(message), ErrorKind::kServer, std::move(*record));
  }
  if (auto record = UnmarshalContainerErrorResponse2(body)) {
    // Must precede Message(), which prints this field. With HTTP status 404, a body saying
    // StatusCode 500 and "gone" reads "Server error, status code: 404, message: gone", and the
    // stored detail holds 404 too.
    record->StatusCode = status_code;
    std::string message = sdk::rest::BodyForMessage(record->Message());
    return Error::WithDetail(std::move(message), ErrorKind::kServer, std::move(*record));
  }
  return RawBodyError(status_code, body);
}

}  // namespace zt::api::clients
