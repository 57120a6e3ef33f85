// The error records of the platform services and the decoders that turn a failed reply
// (HTTP status and body) into the error the user sees. Each decoder tries its records in
// order and the first one recognised wins; a body none of them recognises becomes a
// ServerError carrying the whole body, so the user always sees what the service sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::clients {

// The Cloud Foundry controller's error.
struct CCError {
  std::int64_t Code = 0;    // "code"
  std::string ErrorCode;    // "error_code"
  std::string Description;  // "description"

  // NotAuthenticateError for "CF-NotAuthenticated", else a ServerError with the HTTP
  // status and "<code> <description>".
  Error ToError(int status_code) const;
};

// Errors of the multi-region proxy: a controller error under "error" with the region
// beside it, or one description under "message", "error_description" or "error".
struct KVRPError1 {
  CCError ErrorRecord;  // "error"
  std::string Region;   // "region"
};
struct KVRPError2 {
  std::string Description;  // "message"
};
struct KVRPError3 {
  std::string Description;  // "error_description"
};
struct KVRPError4 {
  std::string Description;  // "error", a text
};

struct AccountError {
  std::string Description;  // "error_description"
  std::string ErrorCode;    // "error_code"
  std::string Message;      // "message"
};

struct ConsoleErrorResponse {
  std::string Description;  // "message"
};

struct UsageError {
  std::string Description;  // "message"
};

struct IAMErrorContext {
  std::string RequestId;    // "requestId"
  std::string RequestType;  // "requestType"
  std::string UserAgent;    // "userAgent"
  std::string ClientIp;     // "clientIp"
  std::string InstanceId;   // "instanceId"
  std::string Host;         // "host"
  std::string StartTime;    // "startTime"
  std::string EndTime;      // "endTime"
  std::string ElapsedTime;  // "elapsedTime"
  std::string Locale;       // "locale"
};

struct IAMError {
  IAMErrorContext Context;   // "context"
  std::string ErrorCode;     // "errorCode"
  std::string ErrorMessage;  // "errorMessage"
  std::string ErrorDetails;  // "errorDetails"
};

struct ResourceManagerError {
  std::string Message;  // "message"
};

// Also the global catalog's error record.
struct ResourceControllerError {
  std::string Message;  // "message"
};

// The container service's two error forms; each is itself the error value (as a detail of
// an Error whose text is Message()).
struct ContainerErrorResponse1 : ErrorDetail {
  std::string Code;         // "code"
  std::string StatusCode;   // "rc"
  std::string Description;  // "description"
  std::string IncidentId;   // "incident_id"
  // "Server error, status code: <rc>, error code: <code>, incident id: <id>, message: <d>"
  std::string Message() const;
};

struct ContainerErrorResponse2 : ErrorDetail {
  std::int64_t StatusCode = 0;  // "StatusCode", replaced by the HTTP status
  std::string Description;      // "message"
  // "Server error, status code: <status>, message: <description>"
  std::string Message() const;
};

// Readers: the record when the body is a JSON object whose keys hold the stated types and
// the record's own condition holds (see each service's decoder), else nothing.
std::optional<CCError> UnmarshalCCError(std::string_view body);
std::optional<KVRPError1> UnmarshalKVRPError1(std::string_view body);
std::optional<KVRPError2> UnmarshalKVRPError2(std::string_view body);
std::optional<KVRPError3> UnmarshalKVRPError3(std::string_view body);
std::optional<KVRPError4> UnmarshalKVRPError4(std::string_view body);
std::optional<AccountError> UnmarshalAccountError(std::string_view body);
std::optional<ConsoleErrorResponse> UnmarshalConsoleError(std::string_view body);
std::optional<UsageError> UnmarshalUsageError(std::string_view body);
std::optional<IAMError> UnmarshalIAMError(std::string_view body);
std::optional<ResourceManagerError> UnmarshalResourceManagerError(std::string_view body);
std::optional<ResourceControllerError> UnmarshalResourceControllerError(std::string_view body);
std::optional<ResourceControllerError> UnmarshalResourceCatalogError(std::string_view body);
std::optional<ContainerErrorResponse1> UnmarshalContainerErrorResponse1(std::string_view body);
std::optional<ContainerErrorResponse2> UnmarshalContainerErrorResponse2(std::string_view body);

// The decoders, one per service; none ever returns "no error".
Error DecodeCCError(int status_code, std::string_view body);
Error DecodeKVRPError(int status_code, std::string_view body);
Error DecodeAccountError(int status_code, std::string_view body);
Error DecodeConsoleError(int status_code, std::string_view body);
Error DecodeUsageError(int status_code, std::string_view body);
Error DecodeIAMError(int status_code, std::string_view body);
Error DecodeResourceManagerError(int status_code, std::string_view body);
Error DecodeResourceControllerError(int status_code, std::string_view body);
Error DecodeResourceCatalogError(int status_code, std::string_view body);
Error DecodeContainerError(int status_code, std::string_view body);

void DescribeJson(toolkit::JsonFields& fields, CCError& record);
void DescribeJson(toolkit::JsonFields& fields, KVRPError1& record);
void DescribeJson(toolkit::JsonFields& fields, IAMErrorContext& record);
void DescribeJson(toolkit::JsonFields& fields, IAMError& record);
void DescribeJson(toolkit::JsonFields& fields, AccountError& record);
void DescribeJson(toolkit::JsonFields& fields, ContainerErrorResponse1& record);
void DescribeJson(toolkit::JsonFields& fields, ContainerErrorResponse2& record);

}  // namespace zt::api::clients
