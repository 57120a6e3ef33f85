/*
 * Client::Do carries out one HTTP exchange: it builds the request, fills in missing headers, sends
 * it and routes the reply's body by status. A ResultTarget made by its factories has one
 * destination set, and Do tests for them in a fixed order, so the size and blank checks apply to
 * body readers, JSON values and decoders but not to streams. The mutex guards just the HTTP client
 * pointer; the default headers stay as constructed.
 */
#include "sdk/rest/client.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "sdk/http/reply_bound.h"
#include "toolkit/json_parser.h"

namespace zt::sdk::rest {
namespace {

bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// Reads what is left of a body that nobody wants, up to a limit, so that its connection
// can serve the next request.
void Drain(http::Body& body) {
  char buffer[16384];
  size_t total = 0;
  // The total is tested before each read, so full reads of 16 KiB stop after 64 of them, at 1 MiB.
  // A read error merely ends the draining, since the reply has already counted as a success.
  while (total < (1u << 20)) {
    auto count = body.Read(buffer, sizeof buffer);
    if (!count || *count == 0) return;
    total += *count;
  }
}

}  // namespace

ResultTarget ResultTarget::Stream(std::ostream& out) {
  ResultTarget target;
  target.stream_ = &out;
  return target;
}

ResultTarget ResultTarget::Json(Decoder decode) {
  ResultTarget target;
  target.decode_ = std::move(decode);
  return target;
}

ResultTarget ResultTarget::JsonValue(nlohmann::ordered_json* out) {
  ResultTarget target;
  target.value_ = out;
  return target;
}

ResultTarget ResultTarget::Body(BodyReader read, std::size_t limit) {
  ResultTarget target;
  target.read_body_ = std::move(read);
  target.body_limit_ = limit;
  return target;
}

Client::Client() : http_client_(http::DefaultClient()) {}

Client::Client(std::shared_ptr<http::Client> http_client, http::Header default_header)
    : http_client_(std::move(http_client)), default_header_(std::move(default_header)) {}

std::shared_ptr<http::Client> Client::HTTPClient() const {
  std::lock_guard lock(mutex_);
  return http_client_;
}

void Client::SetHTTPClient(std::shared_ptr<http::Client> http_client) {
  std::lock_guard lock(mutex_);
  http_client_ = std::move(http_client);
}

Result<Response> Client::Do(const Request& request, const ResultTarget& result,
                            const ResultTarget& error_record, Response* received) const {
  auto built = request.Build();
  if (!built) return Fail(built.error());
  http::Request& outgoing = *built;
  for (const auto& [key, values] : default_header_) {
    // Tested once per key, before its values are added, so a default with several values goes in
    // whole. A header the request carries with an empty value counts as missing.
    if (outgoing.header.Get(key).empty()) {
      for (const auto& value : values) outgoing.header.Add(key, value);
    }
  }
  // This comes after the default headers so that an Accept or Content-Type among them wins over
  // JSON.
  if (outgoing.header.Get("Accept").empty()) outgoing.header.Set("Accept", "application/json");
  if (outgoing.header.Get("Content-Type").empty()) {
    outgoing.header.Set("Content-Type", "application/json");
  }

  // The copied pointer keeps this HTTP client alive for the whole exchange even if SetHTTPClient
  // replaces it meanwhile, and the lock is not held while sending.
  std::shared_ptr<http::Client> http_client = HTTPClient();
  if (!http_client) http_client = http::DefaultClient();
  auto sent = http_client->Do(std::move(outgoing));
  if (!sent) return Fail(sent.error());
  http::Response& reply = *sent;
  Response response{reply.status_code, reply.header, reply.url};
  // Filled before the body is touched, so the caller has status and headers even when reading or
  // decoding fails below.
  if (received != nullptr) *received = response;

  if (reply.status_code >= 200 && reply.status_code <= 299) {
    if (result.none()) {
      Drain(*reply.body);
      return response;
    }
    if (result.stream() != nullptr) {
      char buffer[16384];
      while (true) {
        auto count = reply.body->Read(buffer, sizeof buffer);
        if (!count) return Fail(count.error());
        if (*count == 0) break;
        result.stream()->write(buffer, static_cast<std::streamsize>(*count));
        // Checked after each write so that a failed stream ends the copy at once; what was written
        // before stays in it.
        if (!*result.stream()) return Fail("error writing the response body", ErrorKind::kIo);
      }
      return response;
    }
    // A reply that says at its header that it is too large is not read at all.
    const std::size_t limit = result.body_limit();
    if (std::string declared = http::DeclaredLengthOverBound(reply, limit); !declared.empty()) {
      return Fail(http::ReplyTooLargeError(declared, limit));
    }
    auto read = http::ReadUpTo(*reply.body, limit, reply.content_length);
    if (!read) return Fail(read.error());
    if (!read->complete) {
      return Fail(http::ReplyTooLargeError(
          reply.content_length > 0 ? std::to_string(reply.content_length) : std::string(), limit));
    }
    std::string& body = read->bytes;
    if (IsBlank(body)) return Fail("empty response body");
    if (result.body_reader()) {
      Status read_body = result.body_reader()(body);
      // Swapping frees the buffer, which clear() need not do. The reader saw a view into it, so
      // nothing it keeps may point there.
      std::string().swap(body);
      if (!read_body) return Fail(read_body.error());
      return response;
    }
    // Text after the first value is no error: {"a":1} {"b":2} yields {"a":1}.
    auto value = toolkit::ParseJson(body, toolkit::JsonParseOptions{.first_value_only = true});
    std::string().swap(body);  // the text is not needed beside its tree
    if (!value) return Fail(value.error());
    if (result.value() != nullptr) {
      *result.value() = std::move(*value);
      return response;
    }
    // The decoder is surely set here: none() and the other three destinations have been ruled out.
    if (auto decoded = result.decoder()(*value); !decoded) return Fail(decoded.error());
    return response;
  }

  auto read = http::ReadUpTo(*reply.body, kMaxErrorBodyBytes);
  if (!read) return Fail("Error reading response: " + read.error().message());
  // An overlong body skips the error record, as its JSON would be cut short. A negative
  // content_length means no declared size, which the error then carries as unknown.
  if (!read->complete) {
    read->bytes.resize(kMaxErrorBodyBytes);
    std::optional<std::size_t> declared;
    if (reply.content_length >= 0) declared = static_cast<std::size_t>(reply.content_length);
    return Fail(NewTruncatedErrorResponse(reply.status_code, std::move(read->bytes), declared));
  }
  std::string& body = read->bytes;
  // Only a decoder target counts here. If parsing or decoding fails, that failure is dropped and
  // the server's text is reported instead, though the record may already be partly filled.
  if (!body.empty() && error_record.decoder()) {
    auto value = toolkit::ParseJson(body);
    if (value && error_record.decoder()(*value)) return response;
  }
  return Fail(NewErrorResponse(reply.status_code, std::move(body)));
}

std::shared_ptr<Client> NewClient() { return std::make_shared<Client>(); }

}  // namespace zt::sdk::rest
