/*
 * Runs one request through a transport as a loop of hops, each hop sending the same request object
 * after rewriting it for the redirect just received. Every hop shares one deadline and is compared
 * with the origin of the first URL. The hooks see a hop before it is sent and again after its body
 * is read or its failure is built. A network failure is wrapped with the method and first URL,
 * while an oversized reply becomes a separate error that keeps its status.
 */
#include "infra_api/session/exchange.h"

#include "infra_api/session/result.h"
#include "sdk/http/client.h"
#include "sdk/http/reply_bound.h"
#include "sdk/rest/listing_bound.h"
#include "toolkit/text.h"
#include "toolkit/url.h"

namespace zt::infra_api::session {
namespace {

using toolkit::ToLowerASCII;

std::string PortOf(const toolkit::Url& url) {
  std::string port = url.Port();
  if (!port.empty()) return port;
  return ToLowerASCII(url.scheme) == "https" ? "443" : "80";
}

bool SameOrigin(const toolkit::Url& a, const toolkit::Url& b) {
  return ToLowerASCII(a.scheme) == ToLowerASCII(b.scheme) &&
         ToLowerASCII(a.Hostname()) == ToLowerASCII(b.Hostname()) && PortOf(a) == PortOf(b);
}

// `Post "https://host/path": cause`, keeping the transport's failure kind.
Error Wrap(const Error& error, const std::string& method, const std::string& url) {
  sdk::http::TransportError detail;
  if (const auto* known = error.Detail<sdk::http::TransportError>()) {
    detail = *known;
  } else {
    // An error without transport detail still gets one: its message becomes the cause.
    detail.cause = error.message();
  }
  detail.op = sdk::http::OperationName(method);
  detail.url = url;
  std::string message = detail.op + " \"" + url + "\": " + detail.cause;
  return Error::WithDetail(std::move(message), ErrorKind::kNetwork, std::move(detail));
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// Without a tally the general bound applies; with one, the limit comes from the room the tally has
// left, so it can differ between calls.
std::size_t ReplyLimit(const ResultSink& result) {
  if (result.tally == nullptr) return sdk::http::kMaxReplyBodyBytes;
  return sdk::rest::BodyLimit(result.tally->room());
}

// SendRequest uses its timeout as given, so a zero passed straight to it would set a deadline of
// now; map the setting here first.
std::chrono::nanoseconds EffectiveTimeout(std::chrono::nanoseconds timeout) {
  return timeout.count() > 0 ? timeout : std::chrono::nanoseconds(std::chrono::seconds(120));
}

Exchange SendRequest(const std::shared_ptr<sdk::http::Transport>& transport,
                     sdk::http::Request request, std::chrono::nanoseconds timeout,
                     const ExchangeHooks& hooks, std::size_t limit) {
  Exchange exchange;
  const std::string method = request.method;
  const std::string first_url = request.url;
  // Status is 0 when no reply came, or the reply's own when reading its body failed. The message
  // names the first URL even if a later hop failed.
  auto fail = [&](Error error, int status) {
    exchange.failure = Wrap(error, method, first_url);
    exchange.status = status;
    if (hooks.failed) hooks.failed(*exchange.failure);
    return std::move(exchange);
  };
  auto origin = toolkit::ParseUrl(request.url);
  if (!origin) {
    exchange.failure = origin.error();
    return exchange;
  }
  std::string scheme = ToLowerASCII(origin->scheme);
  if (scheme != "http" && scheme != "https") {
    return fail(
        sdk::http::MakeTransportError(sdk::http::FailureKind::kOther,
                                      "unsupported protocol scheme \"" + origin->scheme + "\""),
        0);
  }
  // Set once before the loop, so redirects use up the same time instead of each starting a new
  // allowance.
  request.deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout);
  for (int redirects = 0;; ++redirects) {
    if (hooks.before) hooks.before(request);
    auto response = transport->RoundTrip(request);
    if (!response) return fail(response.error(), 0);
    // A reply over the bound is not held: refused at its declared length before its body is
    // read, or as soon as more than the bound came. It is not a network failure, so it is
    // neither repeated nor reported as one.
    auto too_large = [&](std::string declared) {
      exchange.failure = sdk::http::ReplyTooLargeError(declared, limit);
      exchange.status = response->status_code;
      if (hooks.failed) hooks.failed(*exchange.failure);
      return std::move(exchange);
    };
    if (std::string declared = sdk::http::DeclaredLengthOverBound(*response, limit);
        !declared.empty()) {
      return too_large(std::move(declared));
    }
    // The declared length was checked above, but a body may carry more than declared or declare
    // nothing, so the read is bounded too.
    auto read = sdk::http::ReadUpTo(*response->body, limit, response->content_length);
    if (!read) return fail(read.error(), response->status_code);
    if (!read->complete) {
      return too_large(response->content_length > 0 ? std::to_string(response->content_length)
                                                    : std::string());
    }
    std::string& body = read->bytes;
    std::string location = response->header.Get("Location");
    if (hooks.after) hooks.after(*response, body);
    // Ten redirects may be followed, so at most eleven requests go out; a redirect in the eleventh
    // reply is returned as the outcome.
    if (IsRedirect(response->status_code) && !location.empty() && redirects < 10) {
      auto from = toolkit::ParseUrl(request.url);
      auto reference = toolkit::ParseUrl(location);
      if (from && reference) {
        // A relative Location resolves against the current hop's URL, whereas the origin check
        // below uses the first one.
        toolkit::Url target = toolkit::ResolveReference(*from, *reference);
        if (SameOrigin(*origin, target)) {
          int status = response->status_code;
          // These three turn into a GET without body or content type; 307 and 308 repeat the
          // method and body unchanged.
          if ((status == 301 || status == 302 || status == 303) && request.method != "GET") {
            request.method = "GET";
            request.body.reset();
            request.header.Del("Content-Type");
          }
          request.url = target.String();
          continue;
        }
      }
    }
    exchange.got_reply = true;
    exchange.status = response->status_code;
    exchange.body = std::move(body);
    exchange.reply = std::move(*response);
    return exchange;
  }
}

}  // namespace zt::infra_api::session
