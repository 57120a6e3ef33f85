// One HTTP exchange as the transports see it: the outgoing request (its body always in
// memory, so it can be dumped and sent again), the response with a body read on demand,
// and the transport interface that carries one request, redirects not followed.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/http/header.h"
#include "toolkit/error.h"

namespace zt::sdk::http {

struct Request {
  std::string method = "GET";
  std::string url;  // absolute: scheme, host, path and query
  Header header;
  std::optional<std::string> body;  // none: a request without body
  // When set, the whole exchange (reading the body included) must end by then.
  std::optional<std::chrono::steady_clock::time_point> deadline;
};

// A stream of bytes that is read once.
class Body {
 public:
  virtual ~Body() = default;
  // Up to `size` bytes into `buffer`; 0 at the end of the body.
  virtual Result<std::size_t> Read(char* buffer, std::size_t size) = 0;
  // The same appended to `out`: for a reader that keeps the whole body, which a transport
  // may then receive into `out` without a copy in between.
  virtual Result<std::size_t> ReadAppend(std::string& out, std::size_t size);
};

// A body over bytes already in memory.
std::unique_ptr<Body> MakeStringBody(std::string content);
// A body that gives `head` first and then what is left of `rest`.
std::unique_ptr<Body> MakeJoinedBody(std::string head, std::unique_ptr<Body> rest);
// Reads a body to its end.
Result<std::string> ReadAll(Body& body);

// The most of a reply that is ever read into memory (bodies that stream to a file, such
// as downloads, are not bound by it): a hostile or broken server cannot make us hold, parse
// or store more. A listing's reply may be larger, up to the bound of what one listing
// holds (sdk/rest/listing_bound.h), which its reader counts as it goes.
inline constexpr std::size_t kMaxReplyBodyBytes = std::size_t{64} << 20;

// What ReadUpTo read, and whether that was the whole body.
struct BoundedBody {
  std::string bytes;  // when not complete: the first limit + 1 bytes
  bool complete = true;
};
// Reads a body to its end, or until more than `limit` bytes came (the rest stays unread).
// A declared length (negative: none) sizes the text at once, so that a large body is not
// held in a string of up to twice its size that grew to it.
Result<BoundedBody> ReadUpTo(Body& body, std::size_t limit, long long declared_length = -1);

struct Response {
  int status_code = 0;
  std::string status;  // "200 OK": the code and the reason phrase the server sent
  std::string proto = "HTTP/1.1";
  Header header;
  long long content_length = -1;  // -1 when the server declared none
  std::unique_ptr<Body> body;     // never null in a returned response
  std::string url;                // the URL of the request that got this response
};

// Why an exchange failed, for callers that tell the cases apart (the proxy tip after a
// failed connection, the invalid-certificate error).
enum class FailureKind {
  kDial,     // the connection could not be opened (refused, no such host)
  kProxy,    // the proxy could not be reached or refused the tunnel
  kTimeout,  // the client's overall time-out ran out
  kTlsHandshakeTimeout,
  kCertificateUnknownAuthority,  // the issuer is not trusted
  kCertificateHostMismatch,      // the certificate names other hosts
  kCertificateInvalid,           // expired, not yet valid, not for this use, ...
  kTls,                          // another TLS failure
  kProtocol,                     // the reply was not HTTP, broke off, or its header was too large
  kInsecureRedirect,             // a redirect from https to another scheme, or one that would
                                 // carry a body to another origin: refused
  kOther,
};

// Detail of the kNetwork errors of an exchange. The client's error message reads
// `Get "https://host/path": <cause>`; the transport's own error is the cause alone.
struct TransportError : ErrorDetail {
  FailureKind kind = FailureKind::kOther;
  std::string cause;
  std::string op;   // "Get", "Post", ... (set by the client)
  std::string url;  // the URL of the failed request (set by the client)
};

Error MakeTransportError(FailureKind kind, std::string cause);
// The kind of a transport error, or nullopt for any other error.
std::optional<FailureKind> FailureKindOf(const Error& error);

class Transport {
 public:
  virtual ~Transport() = default;
  // Sends one request and returns once the response's status line and headers arrived.
  // Safe to call from several threads at once.
  virtual Result<Response> RoundTrip(const Request& request) = 0;
};

}  // namespace zt::sdk::http
