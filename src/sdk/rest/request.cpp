/*
 * Collects the parts of a request in a Request and assembles them into a transport request in
 * Build. The chainable operations cannot return an error, so a body that fails is remembered in
 * body_error_ and reported by Build. Build picks one body source in a fixed order: files (with the
 * form fields beside them), then form fields alone, then the custom body. It works on copies,
 * which is what lets a Request be built again.
 */
#include "sdk/rest/request.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "toolkit/json_writer.h"
#include "toolkit/url.h"

namespace zt::sdk::rest {
namespace {

// Gives 60 hex digits from 30 random bytes, the high half of a byte first: 0xa7 adds "a7". The
// parts are not searched for the boundary; its length makes a clash negligible.
std::string RandomBoundary() {
  static const char kHex[] = "0123456789abcdef";
  std::random_device random;
  std::string boundary;
  for (int i = 0; i < 30; ++i) {
    unsigned byte = random() & 0xff;
    boundary += kHex[byte >> 4];
    boundary += kHex[byte & 15];
  }
  return boundary;
}

}  // namespace

// Works byte by byte, which cannot split a UTF-8 character: the bytes of a multi-byte sequence are
// 0x80 or above and match neither character.
std::string EscapeQuotes(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

Request::Request(std::string method, std::string url)
    : method_(std::move(method)), raw_url_(std::move(url)) {}

Request& Request::Method(std::string method) {
  method_ = std::move(method);
  return *this;
}

Request& Request::Add(std::string_view key, std::string value) {
  header_.Add(key, std::move(value));
  return *this;
}

Request& Request::Set(std::string_view key, std::string value) {
  header_.Set(key, std::move(value));
  return *this;
}

Request& Request::Query(std::string key, std::string value) {
  query_params_[std::move(key)].push_back(std::move(value));
  return *this;
}

Request& Request::Field(std::string key, std::string value) {
  form_params_[std::move(key)].push_back(std::move(value));
  return *this;
}

Request& Request::File(std::string field_name, rest::File file) {
  files_[std::move(field_name)].push_back(std::move(file));
  return *this;
}

Request& Request::Body(std::string bytes) {
  body_ = std::move(bytes);
  // A good body clears the failure of an earlier one, so the last Body call decides.
  body_error_.reset();
  return *this;
}

// Without this overload a literal could become a std::string or a JSON value alike, and the call
// would be ambiguous. Null gives an empty body, which still counts as set.
Request& Request::Body(const char* text) { return Body(std::string(text == nullptr ? "" : text)); }

Request& Request::Body(const std::vector<std::uint8_t>& bytes) {
  return Body(std::string(bytes.begin(), bytes.end()));
}

Request& Request::Body(std::istream& stream) {
  std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  Body(std::move(content));
  // Must follow the Body call, which clears body_error_.
  if (stream.bad()) body_error_ = Error("error reading the request body", ErrorKind::kIo);
  return *this;
}

Request& Request::Body(const nlohmann::ordered_json& value) {
  auto written = toolkit::WriteJson(value);
  if (!written) {
    // The earlier body goes too, so that a failed replacement does not leave the old one behind.
    body_.reset();
    body_error_ = Error("Invalid JSON request: " + written.error().message());
    return *this;
  }
  return Body(std::move(*written));
}

Request& Request::Body(const nlohmann::json& value) {
  auto written = toolkit::WriteJson(value);
  if (!written) {
    body_.reset();
    body_error_ = Error("Invalid JSON request: " + written.error().message());
    return *this;
  }
  return Body(std::move(*written));
}

Result<std::string> Request::MultipartBody(std::string& content_type) const {
  std::string boundary = RandomBoundary();
  std::string body;
  auto begin_part = [&](const std::string& headers) {
    // The line break before a later boundary belongs to the delimiter, not to the part's content;
    // the first part needs none. The headers passed in end with their own line break, so the one
    // added below makes the blank line before the content.
    body += body.empty() ? "--" + boundary + "\r\n" : "\r\n--" + boundary + "\r\n";
    body += headers + "\r\n";
  };
  for (const auto& [field, files] : files_) {
    for (const auto& file : files) {
      begin_part("Content-Disposition: form-data; name=\"" + EscapeQuotes(field) +
                 "\"; filename=\"" + EscapeQuotes(file.Name) + "\"\r\nContent-Type: " +
                 (file.Type.empty() ? std::string("application/octet-stream") : file.Type) +
                 "\r\n");
      body += file.Content;
    }
  }
  for (const auto& [key, values] : form_params_) {
    for (const auto& value : values) {
      begin_part("Content-Disposition: form-data; name=\"" + EscapeQuotes(key) + "\"\r\n");
      body += value;
    }
  }
  body += (body.empty() ? "--" : "\r\n--") + boundary + "--\r\n";
  content_type = "multipart/form-data; boundary=" + boundary;
  return body;
}

Result<http::Request> Request::Build() const {
  http::Request built;
  built.method = method_;
  built.url = raw_url_;
  // Without added parameters the URL is passed on exactly as given, neither parsed nor encoded
  // again.
  if (!raw_url_.empty() && !query_params_.empty()) {
    auto url = toolkit::ParseUrl(raw_url_);
    if (!url) return Fail(url.error());
    toolkit::QueryValues values = toolkit::ParseQueryLenient(url->raw_query);
    for (const auto& [key, added] : query_params_) {
      // Added values go after those the URL already has for the key: "?a=1" with Query("a", "2")
      // gives a the values 1, 2.
      auto& all = values[key];
      all.insert(all.end(), added.begin(), added.end());
    }
    url->raw_query = toolkit::EncodeQuery(values);
    url->force_query = false;
    built.url = url->String();
  }
  built.header = header_;
  if (!files_.empty()) {
    std::string content_type;
    auto body = MultipartBody(content_type);
    if (!body) return Fail(body.error());
    built.body = std::move(*body);
    // Replaces a Content-Type set by the caller, because the receiver needs the boundary that was
    // made for this very body.
    built.header.Set("Content-Type", content_type);
  } else if (!form_params_.empty()) {
    toolkit::QueryValues values(form_params_.begin(), form_params_.end());
    built.body = toolkit::EncodeQuery(values);
    built.header.Set("Content-Type", "application/x-www-form-urlencoded");
  } else {
    // A failed custom body matters only here; with files or form fields it is ignored like the
    // body itself.
    if (body_error_) return Fail(*body_error_);
    built.body = body_;
  }
  return built;
}

Request GetRequest(std::string url) { return Request("GET", std::move(url)); }
Request PostRequest(std::string url) { return Request("POST", std::move(url)); }
Request PutRequest(std::string url) { return Request("PUT", std::move(url)); }
Request PatchRequest(std::string url) { return Request("PATCH", std::move(url)); }
Request DeleteRequest(std::string url) { return Request("DELETE", std::move(url)); }

}  // namespace zt::sdk::rest
