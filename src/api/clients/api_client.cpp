/*
 * Carries out one exchange with a service and turns its outcome into a Reply; the header's page
 * walks come through here too, by way of Get. The URL is joined first, then SendRequest adds the
 * token, runs the hook, sends, renews the token once on a 401 and lets the service's decoder
 * rewrite an error reply. A failure before sending returns at once with status 0, while the
 * decoder sees the outcome of the last exchange.
 */
#include "api/clients/api_client.h"

#include <nlohmann/json.hpp>

#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/http/transport.h"
#include "sdk/rest/error_response.h"
#include "toolkit/product.h"
#include "toolkit/url.h"

namespace zt::api::clients {
namespace {

// The host (with its port) of a request URL, for the messages that name it.
std::string HostOf(std::string_view url) {
  auto parsed = toolkit::ParseUrl(url);
  // A URL that does not parse gives an empty host, so the message is still built, only without a
  // name.
  return parsed ? parsed->host : std::string();
}

Error RefreshFailure(const Error& cause) {
  // A refused token can't be cured by waiting, so the user is told to log in; other causes get the
  // advice to try again later.
  if (cause.Is(ErrorKind::kInvalidToken))
    return runtime::error_kinds::NewNotAuthenticateError(toolkit::CLIName());
  return Error(
      runtime::i18n::T("\nAuthentication failed. Unable to refresh auth token: {{.Error}}. Try "
                       "again later.\n",
                       {{"Error", cause.message()}}));
}

}  // namespace

std::string PathSegment(std::string_view value) {
  // Bare dots would be resolved when the path is cleaned: "/v1/a/.." becomes "/v1", while
  // "/v1/a/%2E%2E" keeps its last segment.
  if (value == ".") return "%2E";
  if (value == "..") return "%2E%2E";
  return toolkit::PathEscape(value);
}

Error WrapNetworkErrors(std::string_view host, const Error& error) {
  auto kind = sdk::http::FailureKindOf(error);
  // An error without a transport failure kind passes as it is, so SendRequest can hand over error
  // replies too and still find the ErrorResponse in them later.
  if (!kind) return error;
  switch (*kind) {
    case sdk::http::FailureKind::kDial:
      return Error(
          error.message() + "\n" +
              runtime::i18n::T("TIP: If you are behind a firewall and require an HTTP proxy, "
                               "verify the https_proxy environment variable is correctly set. "
                               "Else, check your network connection."),
          ErrorKind::kNetwork);
    case sdk::http::FailureKind::kCertificateHostMismatch:
      return runtime::error_kinds::NewInvalidSSLCert(
          std::string(host), runtime::i18n::T("not valid for the requested host"));
    case sdk::http::FailureKind::kCertificateUnknownAuthority:
      return runtime::error_kinds::NewInvalidSSLCert(std::string(host),
                                                     runtime::i18n::T("unknown authority"));
    case sdk::http::FailureKind::kCertificateInvalid:
      return runtime::error_kinds::NewInvalidSSLCert(std::string(host), "");
    default:
      return error;
  }
}

std::string CleanPath(std::string_view path) { return toolkit::CleanRootedPath(path); }

namespace {

std::string JoinCleaned(std::string base_url, std::string_view path) {
  return base_url.append(CleanPath(path));
}

}  // namespace

std::string GetFullURL(std::string_view base_url, std::string_view path) {
  if (base_url.empty()) return std::string(path);
  return JoinCleaned(std::string(base_url), path);
}

APIClient::APIClient(const rest::Client& rest_client,
                     const sdk::configuration::core_config::Reader& config)
    : rest_client_(&rest_client), config_(&config) {}

std::unique_ptr<APIClient> NewAPIClient(const rest::Client& rest_client,
                                        const sdk::configuration::core_config::Reader& config) {
  return std::make_unique<APIClient>(rest_client, config);
}

std::string APIClient::URL(std::string_view path) const {
  // The test is whether a getter is set, not what it returns: a getter giving an empty text still
  // gets a cleaned path, unlike GetFullURL with an empty base.
  if (!base_url_) return std::string(path);
  return JoinCleaned(base_url_(), path);
}

Reply APIClient::SendRequest(rest::Request& request, const rest::ResultTarget& result) const {
  if (token_provider_) {
    auto token = token_provider_->GetToken(*rest_client_);
    if (!token) return Reply{{}, token.error()};
    request.Set("Authorization", std::move(*token));
  }
  // The hook runs after the token is set, so it can see or replace it. It is not run again for the
  // resend, which reuses the request as the hook left it.
  if (before_) {
    if (auto prepared = before_(request); !prepared) return Reply{{}, prepared.error()};
  }

  // Filled in even when Do fails, so status 0 here tells a lost connection from an error reply.
  rest::Response received;
  auto sent = rest_client_->Do(request, result, {}, &received);
  Reply reply;
  if (sent) {
    reply.response = std::move(*sent);
  } else if (received.status_code == 0) {
    // No reply at all: a refused connection, an unknown host, a certificate failure.
    return Reply{{}, WrapNetworkErrors(HostOf(request.url()), sent.error())};
  } else {
    reply.response = std::move(received);
    reply.error = WrapNetworkErrors(HostOf(request.url()), sent.error());
  }

  if (reply.response.status_code == 401 && token_provider_) {
    auto refreshed = token_provider_->RefreshToken(*rest_client_);
    // This return skips the decoder below: the user sees the refresh failure, beside the 401
    // response.
    if (!refreshed) return Reply{std::move(reply.response), RefreshFailure(refreshed.error())};
    request.Set("Authorization", std::move(*refreshed));
    // Cleared so that a resend without any reply reports status 0, not what the first exchange
    // left.
    received = rest::Response{};
    auto resent = rest_client_->Do(request, result, {}, &received);
    if (resent) {
      reply = Reply{std::move(*resent), std::nullopt};
    } else {
      // The second exchange's outcome stands as it is: no wrapping, no second refresh.
      reply = Reply{std::move(received), resent.error()};
    }
  }

  if (reply.error && on_error_) {
    // Network failures are no ErrorResponse and keep the message they already have.
    if (const auto* failure = rest::AsErrorResponse(*reply.error)) {
      // Only the beginning of an overlong body was read: no error record can be decoded from
      // it, so it is shown as every decoder shows a body it does not understand.
      reply.error = failure->Complete
                        ? on_error_(failure->StatusCode, failure->Message)
                        : runtime::error_kinds::NewServerError(
                              failure->StatusCode,
                              rest::BodyForMessage(failure->Message, false, failure->BodySize));
    }
  }
  return reply;
}

Reply APIClient::Get(std::string_view path, const rest::ResultTarget& result) const {
  rest::Request request("GET", URL(path));
  return SendRequest(request, result);
}

Reply APIClient::Delete(std::string_view path) const {
  rest::Request request("DELETE", URL(path));
  return SendRequest(request);
}

Error APIClient::PageParseError(const Error& cause) {
  // The cause gives only its message; the kind is kParse whatever it was before.
  return Error(runtime::i18n::T("Error parsing JSON") + ": " + cause.message(), ErrorKind::kParse);
}

Error APIClient::RepeatedPageError(const std::string& path) {
  return Error(runtime::i18n::T("Paging stopped: the next page {{.Path}} was already read.",
                                {{"Path", path}}),
               ErrorKind::kParse);
}

// With a bound of 3, the walk reads three pages and fails here before it requests the fourth.
Error APIClient::TooManyPagesError(int pages) {
  return Error(
      runtime::i18n::T("Paging stopped after {{.Count}} pages: the server keeps linking a next "
                       "page.",
                       {{"Count", std::to_string(pages)}}),
      ErrorKind::kParse);
}

// The count includes the page that passed the bound, though its items were not handed on.
Error APIClient::TooLargeListingError(int pages, std::uint64_t bound) {
  return Error(
      runtime::i18n::T("Paging stopped after {{.Count}} pages: the listing passed {{.Size}}, the "
                       "most one listing may take in.",
                       {{"Count", std::to_string(pages)}, {"Size", rest::ByteSizeText(bound)}}),
      ErrorKind::kParse);
}

}  // namespace zt::api::clients
