#include "sdk/http/client.h"

#include <cctype>

#include "sdk/http/system_transport.h"
#include "toolkit/text.h"
#include "toolkit/url.h"

namespace zt::sdk::http {
namespace {

using toolkit::ToLowerASCII;

// The error of a failed hop, in the form `Post "https://host/path": cause`.
Error WrapError(const Error& error, std::string_view method, const std::string& url) {
  TransportError detail;
  if (const auto* known = error.Detail<TransportError>())
    detail = *known;
  else
    detail.cause = error.message();
  detail.op = OperationName(method);
  detail.url = url;
  std::string message = detail.op + " \"" + url + "\": " + detail.cause;
  return Error::WithDetail(std::move(message), ErrorKind::kNetwork, std::move(detail));
}

// Drops the rest of a redirect's body, reading a little of it so that a short body does
// not cost the connection.
void Discard(Response& response) {
  char buffer[4096];
  for (int i = 0; i < 2; ++i) {
    auto count = response.body->Read(buffer, sizeof buffer);
    if (!count || *count == 0) break;
  }
  response.body.reset();
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Credentials stay with the host they were given for.
bool KeepsCredentials(const toolkit::Url& from, const toolkit::Url& to) {
  return ToLowerASCII(from.Hostname()) == ToLowerASCII(to.Hostname());
}

std::string PortOrDefault(const toolkit::Url& url) {
  if (!url.Port().empty()) return url.Port();
  return ToLowerASCII(url.scheme) == "https" ? "443" : "80";
}

// Scheme, host and port: where a request's body (a token request's API key, say) may go.
bool SameOrigin(const toolkit::Url& from, const toolkit::Url& to) {
  return ToLowerASCII(from.scheme) == ToLowerASCII(to.scheme) && KeepsCredentials(from, to) &&
         PortOrDefault(from) == PortOrDefault(to);
}

}  // namespace

std::string OperationName(std::string_view method) {
  if (method.empty()) return "Get";
  std::string name = ToLowerASCII(method);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

Client::Client(std::shared_ptr<Transport> transport, std::chrono::milliseconds timeout)
    : transport_(std::move(transport)), timeout_(timeout) {}

Result<Response> Client::Do(Request request) const {
  const std::string first_method = request.method.empty() ? "GET" : request.method;
  if (timeout_.count() > 0) request.deadline = std::chrono::steady_clock::now() + timeout_;
  for (int redirects = 0;; ++redirects) {
    auto response = transport_->RoundTrip(request);
    if (!response) return Fail(WrapError(response.error(), first_method, request.url));
    std::string location = response->header.Get("Location");
    if (!IsRedirect(response->status_code) || location.empty()) return response;
    Discard(*response);
    if (redirects + 1 > kMaxRedirects) {
      return Fail(WrapError(MakeTransportError(FailureKind::kOther, "stopped after 10 redirects"),
                            first_method, request.url));
    }
    auto from = toolkit::ParseUrl(request.url);
    auto reference = toolkit::ParseUrl(location);
    if (!from || !reference) {
      return Fail(WrapError(
          MakeTransportError(FailureKind::kProtocol,
                             "failed to parse Location header \"" + location +
                                 "\": " + (reference ? from.error() : reference.error()).message()),
          first_method, request.url));
    }
    toolkit::Url target = toolkit::ResolveReference(*from, *reference);
    // A reply that came over plain http could have been written by anyone on the way.
    if (ToLowerASCII(from->scheme) == "https" && ToLowerASCII(target.scheme) != "https") {
      return Fail(
          WrapError(MakeTransportError(FailureKind::kInsecureRedirect,
                                       "refusing to follow the redirect from \"" + request.url +
                                           "\" to \"" + target.String() + "\": it leaves https"),
                    first_method, request.url));
    }
    int status = response->status_code;
    if ((status == 301 || status == 302 || status == 303) && request.method != "GET" &&
        request.method != "HEAD") {
      request.method = "GET";
      request.body.reset();
      request.header.Del("Content-Type");
      request.header.Del("Content-Length");
    }
    // A 307 or 308 sends the body again; the headers can be dropped for another host, the
    // body cannot, so it never leaves the origin it was meant for.
    if (request.body && !SameOrigin(*from, target)) {
      return Fail(WrapError(MakeTransportError(FailureKind::kInsecureRedirect,
                                               "refusing to follow the redirect from \"" +
                                                   request.url + "\" to \"" + target.String() +
                                                   "\": it would send the request's body to "
                                                   "another origin"),
                            first_method, request.url));
    }
    if (!KeepsCredentials(*from, target)) {
      for (const char* name : {"Authorization", "Www-Authenticate", "Cookie", "Cookie2",
                               "X-Auth-Token", "Proxy-Authorization"}) {
        request.header.Del(name);
      }
    }
    request.url = target.String();
  }
}

std::shared_ptr<Client> DefaultClient() {
  static const std::shared_ptr<Client> client =
      std::make_shared<Client>(NewSystemTransport(TransportOptions{}));
  return client;
}

}  // namespace zt::sdk::http
