// The REST client: sends a Request through an HTTP client, fills in the default headers,
// and decodes the reply into the caller's result (success) or error record (failure).
//
//   MyRecord record;
//   ServiceError failure;
//   auto response = client.Do(request, rest::Into(record), rest::Into(failure));
//   if (!response) return Fail(response.error());           // transport, ErrorResponse, ...
//   if (response->status_code >= 300) ... failure holds the decoded error record ...
//
// rest::Into (sdk/rest/json_target.h) turns any record with a from_json into a
// target; rest::ResultTarget::Stream(out) copies the raw body.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "sdk/http/client.h"
#include "sdk/http/header.h"
#include "sdk/rest/error_response.h"
#include "sdk/rest/request.h"
#include "toolkit/error.h"

namespace zt::sdk::rest {

// The part of a reply that Do hands back; the body has been read (or dropped) already.
struct Response {
  int status_code = 0;
  http::Header header;
  std::string url;  // of the final request, after redirects
};

// Where the body of a reply goes: nowhere, into a stream, or into a decoder of its JSON.
class ResultTarget {
 public:
  using Decoder = std::function<Status(const nlohmann::ordered_json& value)>;
  using BodyReader = std::function<Status(std::string_view body)>;

  ResultTarget() = default;  // none
  static ResultTarget Stream(std::ostream& out);
  static ResultTarget Json(Decoder decode);
  // The first JSON value itself, moved into `*out` (which must outlive the call of Do).
  static ResultTarget JsonValue(nlohmann::ordered_json* out);
  // The whole body, read and checked as for a decoder (not empty, within the bound), for a
  // reader that parses it itself; its failure is the request's. A listing's page may be
  // larger than other replies: up to `limit` bytes.
  static ResultTarget Body(BodyReader read, std::size_t limit = http::kMaxReplyBodyBytes);

  bool none() const { return stream_ == nullptr && !decode_ && value_ == nullptr && !read_body_; }
  std::ostream* stream() const { return stream_; }
  const Decoder& decoder() const { return decode_; }
  nlohmann::ordered_json* value() const { return value_; }
  const BodyReader& body_reader() const { return read_body_; }
  std::size_t body_limit() const { return body_limit_; }

 private:
  std::ostream* stream_ = nullptr;
  Decoder decode_;
  nlohmann::ordered_json* value_ = nullptr;
  BodyReader read_body_;
  std::size_t body_limit_ = http::kMaxReplyBodyBytes;
};

class Client {
 public:
  // NewClient: the process's plain HTTP client and no default headers.
  Client();
  Client(std::shared_ptr<http::Client> http_client, http::Header default_header);

  // The HTTP client of every later request; it may be replaced at any time.
  std::shared_ptr<http::Client> HTTPClient() const;
  void SetHTTPClient(std::shared_ptr<http::Client> http_client);
  const http::Header& DefaultHeader() const { return default_header_; }

  // Sends the request:
  // - headers of DefaultHeader are added where the request has no value of that key, then
  //   "Accept" and "Content-Type" default to "application/json";
  // - a status from 200 to 299: no result leaves the body unread; a stream gets the raw
  //   body; a decoder gets the first JSON value of the body ("empty response body" when
  //   there is none, the parse error when it is not JSON, "response body too large: ..."
  //   beyond http::kMaxReplyBodyBytes, or the limit of a body reader);
  // - any other status: the body is read ("Error reading response: ..."), at most
  //   kMaxErrorBodyBytes of it; when it is one JSON document that the error record takes,
  //   the response comes back without error (the caller checks the status); otherwise an
  //   ErrorResponse.
  // `received`, when given, is filled whenever a reply arrived, also on errors.
  Result<Response> Do(const Request& request, const ResultTarget& result = {},
                      const ResultTarget& error_record = {}, Response* received = nullptr) const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<http::Client> http_client_;
  http::Header default_header_;
};

std::shared_ptr<Client> NewClient();

}  // namespace zt::sdk::rest
