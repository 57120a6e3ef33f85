// A REST request described by chainable builder operations and turned into a transport
// request by Build. Every body is kept in memory, so the same Request can be built and
// sent again (the API clients resend it after refreshing a token).
//
//   auto request = rest::PostRequest(endpoint + "/v1/keys")
//                      .Set("Authorization", token)
//                      .Query("account_id", account)
//                      .Body(nlohmann::ordered_json{{"name", name}});
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/http/header.h"
#include "sdk/http/transport.h"
#include "toolkit/error.h"

namespace zt::sdk::rest {

// One file of a multipart upload.
struct File {
  std::string Name;     // the file name sent in the part's header
  std::string Content;  // the file's bytes
  std::string Type;     // the part's content type; empty: "application/octet-stream"
};

class Request {
 public:
  Request(std::string method, std::string url);

  // Replaces the method.
  Request& Method(std::string method);
  // Appends a header value (the key in canonical form: x-custom-id is X-Custom-Id).
  Request& Add(std::string_view key, std::string value);
  // Makes the value the only one of the header key.
  Request& Set(std::string_view key, std::string value);
  // Appends a query parameter value; the key is used unchanged.
  Request& Query(std::string key, std::string value);
  // Appends a form field value.
  Request& Field(std::string key, std::string value);
  // Appends a file to the multipart field of that name.
  Request& File(std::string field_name, rest::File file);
  // The custom body, replacing any earlier one: bytes or text sent unchanged, a stream
  // read to its end now, a JSON value sent as compact JSON. Ignored when the request has
  // files or form fields.
  Request& Body(std::string bytes);
  Request& Body(const char* text);
  Request& Body(const std::vector<std::uint8_t>& bytes);
  Request& Body(std::istream& stream);
  Request& Body(const nlohmann::ordered_json& value);
  Request& Body(const nlohmann::json& value);

  // The transport request. Fails with the URL's parse error (only parsed when query
  // parameters were added), or "Invalid JSON request: ..." for a JSON body that cannot be
  // written. A form sets "Content-Type" to "application/x-www-form-urlencoded", files make
  // a multipart body with "Content-Type" "multipart/form-data; boundary=..."; neither
  // changes this Request.
  Result<http::Request> Build() const;

  const std::string& method() const { return method_; }
  const std::string& url() const { return raw_url_; }
  const http::Header& header() const { return header_; }

 private:
  Result<std::string> MultipartBody(std::string& content_type) const;

  std::string method_;
  std::string raw_url_;
  http::Header header_;
  std::map<std::string, std::vector<std::string>> query_params_;
  std::map<std::string, std::vector<std::string>> form_params_;
  std::map<std::string, std::vector<rest::File>> files_;
  std::optional<std::string> body_;
  std::optional<Error> body_error_;
};

Request GetRequest(std::string url);
Request PostRequest(std::string url);
Request PutRequest(std::string url);
Request PatchRequest(std::string url);
Request DeleteRequest(std::string url);

// The multipart header quoting: every backslash doubled, every double quote escaped.
std::string EscapeQuotes(std::string_view text);

}  // namespace zt::sdk::rest
