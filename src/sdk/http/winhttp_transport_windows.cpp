// The network transport of the Windows build, over WinHTTP: TLS and its trusted
// certificates come from the system, the proxy from the environment (the same rules as the
// libcurl transport), and a proxy that asks for NTLM or Negotiate gets the logged-on user's
// credentials. Redirects are not followed and nothing is decompressed, as on Linux.
// This file and the crypto facade are the only ones outside the platform layer that see the
// Windows headers: WinHTTP is the transport itself, not a facility others share.
// clang-format off
#include <windows.h>
#include <wincrypt.h>
#include <winhttp.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "platform/env.h"
#include "platform/windows_text.h"
#include "sdk/http/proxy.h"
#include "sdk/http/system_transport.h"
#include "toolkit/text.h"
#include "toolkit/url.h"

namespace zt::sdk::http {
namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kMaxResponseHeaderBytes = 256 * 1024;

using platform::Narrow;
using platform::Widen;

struct InternetHandle {
  HINTERNET value = nullptr;
  InternetHandle() = default;
  explicit InternetHandle(HINTERNET h) : value(h) {}
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  ~InternetHandle() {
    if (value != nullptr) WinHttpCloseHandle(value);
  }
};

// What the status callback saw of one request: the certificate problems of a failed
// TLS handshake.
struct RequestContext {
  std::atomic<DWORD> secure_failure{0};
};

void CALLBACK StatusCallback(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD) {
  if (status == WINHTTP_CALLBACK_STATUS_SECURE_FAILURE && context != 0 && info != nullptr) {
    reinterpret_cast<RequestContext*>(context)->secure_failure = *static_cast<DWORD*>(info);
  }
}

struct Exchange {
  InternetHandle connection;
  InternetHandle request;
  RequestContext context;
  std::optional<Clock::time_point> deadline;
  std::chrono::milliseconds stall_timeout{0};
  bool headers_done = false;
};

Error TimeoutError(const Exchange& exchange) {
  return MakeTransportError(
      FailureKind::kTimeout,
      exchange.headers_done
          ? "context deadline exceeded (Client.Timeout or context cancellation while reading body)"
          : "context deadline exceeded (Client.Timeout exceeded while awaiting headers)");
}

bool DeadlinePassed(const Exchange& exchange) {
  return exchange.deadline && Clock::now() >= *exchange.deadline - std::chrono::milliseconds(5);
}

// WinHTTP's own codes in words: Wine's winhttp.dll has no texts for them, and the system's
// wording differs between Windows versions. The code stays in the text for a search.
const char* WinHttpCodeText(DWORD code) {
  switch (code) {
    case ERROR_WINHTTP_TIMEOUT:
      return "the operation timed out";
    case ERROR_WINHTTP_INTERNAL_ERROR:
      return "internal error of the HTTP service";
    case ERROR_WINHTTP_INVALID_URL:
      return "the URL is not valid";
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
      return "the URL scheme is not supported";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return "the server name could not be resolved";
    case ERROR_WINHTTP_OPERATION_CANCELLED:
      return "the operation was cancelled";
    case ERROR_WINHTTP_LOGIN_FAILURE:
      return "the login failed";
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return "the connection to the server could not be opened";
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return "the connection to the server was reset or closed";
    case ERROR_WINHTTP_RESEND_REQUEST:
      return "the request must be sent again";
    case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED:
      return "the server asks for a client certificate";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return "the server's reply is not valid HTTP";
    case ERROR_WINHTTP_REDIRECT_FAILED:
      return "the redirect failed";
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
      return "the secure connection could not be set up";
    case ERROR_WINHTTP_SECURE_FAILURE:
      return "the server's certificate was refused";
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
      return "the server's certificate is not valid";
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
      return "the server's certificate was revoked";
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
      return "the revocation of the server's certificate could not be checked";
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
      return "the server's certificate is not for this use";
    case ERROR_WINHTTP_HEADER_SIZE_OVERFLOW:
      return "the server's reply header is too large";
    default:
      return nullptr;
  }
}

std::string SystemMessage(DWORD code) {
  if (const char* text = WinHttpCodeText(code)) {
    return std::string(text) + " (WinHTTP " + std::to_string(code) + ")";
  }
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                    FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                GetModuleHandleW(L"winhttp.dll"), code, 0,
                                reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message =
      length > 0 ? Narrow(std::wstring_view(text, length)) : "system error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

struct Target {
  std::string host;
  std::string port;
  std::string proxy;         // "" for a direct connection
  std::string proxy_host;    // host:port of the proxy
  std::string connect_host;  // the name connected to, which the certificate must carry
  bool verifying = true;     // false when certificate verification is turned off
};

// The time left for one wait on the server: the stall limit, cut to the deadline.
DWORD WaitLimit(const Exchange& exchange) {
  auto limit = exchange.stall_timeout;
  if (exchange.deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*exchange.deadline - Clock::now());
    limit = std::min(limit, std::max(left, std::chrono::milliseconds(1)));
  }
  return static_cast<DWORD>(std::max<long long>(limit.count(), 1));
}

// Why the system refuses a server's certificate, by the chain check of the certificate
// that a request's handshake received (0: no certificate, or nothing wrong with it).
DWORD CertificateProblem(HINTERNET request, const std::string& host) {
  PCCERT_CONTEXT certificate = nullptr;
  DWORD size = sizeof certificate;
  if (request == nullptr ||
      !WinHttpQueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &certificate, &size) ||
      certificate == nullptr) {
    return 0;
  }
  DWORD problem = 0;
  CERT_CHAIN_PARA parameters{};
  parameters.cbSize = sizeof parameters;
  PCCERT_CHAIN_CONTEXT chain = nullptr;
  if (CertGetCertificateChain(nullptr, certificate, nullptr, certificate->hCertStore, &parameters,
                              0, nullptr, &chain)) {
    std::wstring name = Widen(host);
    SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
    ssl.cbSize = sizeof ssl;
    ssl.dwAuthType = AUTHTYPE_SERVER;
    ssl.pwszServerName = name.data();
    CERT_CHAIN_POLICY_PARA policy{};
    policy.cbSize = sizeof policy;
    policy.pvExtraPolicyPara = &ssl;
    CERT_CHAIN_POLICY_STATUS status{};
    status.cbSize = sizeof status;
    if (CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &status)) {
      problem = static_cast<DWORD>(status.dwError);
    }
    CertFreeCertificateChain(chain);
  }
  CertFreeCertificateContext(certificate);
  return problem;
}

HINTERNET OpenSession(const std::string& proxy_host) {
  std::wstring proxy = Widen(proxy_host);
  // No agent name of WinHTTP's own: the caller's User-Agent header is the only one.
  return proxy_host.empty() ? WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY,
                                          WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)
                            : WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy.c_str(),
                                          WINHTTP_NO_PROXY_BYPASS, 0);
}

// When a handshake failed and neither the status callback nor the failed request tells why
// (Wine reports only that the secure channel failed, and keeps no certificate), a second
// handshake that accepts any certificate fetches the server's for the chain check. It has a
// session of its own, so that no pooled connection outlives it unverified, and it is closed
// as soon as the handshake is done: what it sends is a bare "HEAD /", nothing of the
// caller's request.
DWORD ProbeCertificateProblem(const Target& target, DWORD wait_ms) {
  InternetHandle session(OpenSession(target.proxy_host));
  if (session.value == nullptr) return 0;
  DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
  WinHttpSetOption(session.value, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
  InternetHandle connection(WinHttpConnect(session.value, Widen(target.connect_host).c_str(),
                                           static_cast<INTERNET_PORT>(std::stoi(target.port)), 0));
  if (connection.value == nullptr) return 0;
  InternetHandle request(WinHttpOpenRequest(connection.value, L"HEAD", L"/", nullptr,
                                            WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                            WINHTTP_FLAG_SECURE));
  if (request.value == nullptr) return 0;
  DWORD ignore = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_DATE_INVALID |
                 SECURITY_FLAG_IGNORE_CERT_CN_INVALID | SECURITY_FLAG_IGNORE_CERT_WRONG_USAGE;
  WinHttpSetOption(request.value, WINHTTP_OPTION_SECURITY_FLAGS, &ignore, sizeof ignore);
  int wait = static_cast<int>(wait_ms);
  WinHttpSetTimeouts(request.value, wait, wait, wait, wait);
  if (!WinHttpSendRequest(request.value, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA,
                          0, 0, 0)) {
    return 0;
  }
  return CertificateProblem(request.value, target.connect_host);
}

// The status callback's flags that a chain-check result stands for (0: none of them).
DWORD FlagsOfProblem(DWORD problem) {
  if (problem == static_cast<DWORD>(CERT_E_UNTRUSTEDROOT) ||
      problem == static_cast<DWORD>(CERT_E_CHAINING)) {
    return WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA;
  }
  if (problem == static_cast<DWORD>(CERT_E_CN_NO_MATCH)) {
    return WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID;
  }
  if (problem == static_cast<DWORD>(CERT_E_EXPIRED)) {
    return WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID;
  }
  if (problem == static_cast<DWORD>(CERT_E_WRONG_USAGE)) {
    return WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CERT;
  }
  return 0;
}

// The failure of a WinHTTP call, in the words of the libcurl transport.
Error FailureOf(DWORD code, const Exchange& exchange, const Target& target) {
  std::string address = target.host + ":" + target.port;
  bool proxied = !target.proxy.empty();
  switch (code) {
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      if (proxied) {
        return MakeTransportError(FailureKind::kProxy, "proxyconnect tcp: dial tcp: lookup " +
                                                           target.proxy_host + ": no such host");
      }
      return MakeTransportError(FailureKind::kDial,
                                "dial tcp: lookup " + target.host + ": no such host");
    case ERROR_WINHTTP_CANNOT_CONNECT:
      if (proxied) {
        return MakeTransportError(
            FailureKind::kProxy,
            "proxyconnect tcp: dial tcp " + target.proxy_host + ": connect: connection refused");
      }
      return MakeTransportError(FailureKind::kDial,
                                "dial tcp " + address + ": connect: connection refused");
    case ERROR_WINHTTP_TIMEOUT:
      if (DeadlinePassed(exchange)) return TimeoutError(exchange);
      return MakeTransportError(FailureKind::kTimeout, "i/o timeout");
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID: {
      DWORD flags = exchange.context.secure_failure;
      if (flags == 0) {
        flags = FlagsOfProblem(CertificateProblem(exchange.request.value, target.connect_host));
      }
      if (flags == 0 && target.verifying &&
          (code == ERROR_WINHTTP_SECURE_CHANNEL_ERROR || code == ERROR_WINHTTP_SECURE_FAILURE)) {
        flags = FlagsOfProblem(ProbeCertificateProblem(target, WaitLimit(exchange)));
      }
      if (code == ERROR_WINHTTP_SECURE_INVALID_CA ||
          (flags & WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA) != 0) {
        return MakeTransportError(FailureKind::kCertificateUnknownAuthority,
                                  "x509: certificate signed by unknown authority");
      }
      if (code == ERROR_WINHTTP_SECURE_CERT_CN_INVALID ||
          (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID) != 0) {
        return MakeTransportError(FailureKind::kCertificateHostMismatch,
                                  "x509: certificate is not valid for " + target.host);
      }
      if (code == ERROR_WINHTTP_SECURE_CERT_DATE_INVALID ||
          (flags & WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID) != 0) {
        return MakeTransportError(FailureKind::kCertificateInvalid,
                                  "x509: certificate has expired or is not yet valid");
      }
      if ((flags &
           (WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CERT | WINHTTP_CALLBACK_STATUS_FLAG_CERT_REVOKED |
            WINHTTP_CALLBACK_STATUS_FLAG_CERT_WRONG_USAGE)) != 0 ||
          code == ERROR_WINHTTP_SECURE_FAILURE) {
        return MakeTransportError(FailureKind::kCertificateInvalid, "x509: " + SystemMessage(code));
      }
      return MakeTransportError(FailureKind::kTls, "tls: " + SystemMessage(code));
    }
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return MakeTransportError(FailureKind::kProtocol,
                                "net/http: HTTP/1.x transport connection broken: malformed HTTP "
                                "response");
    case ERROR_WINHTTP_HEADER_SIZE_OVERFLOW:
      return MakeTransportError(FailureKind::kProtocol,
                                "net/http: server response header too large");
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return MakeTransportError(
          exchange.headers_done ? FailureKind::kProtocol : FailureKind::kOther,
          exchange.headers_done ? "unexpected EOF" : "EOF");
    default:
      return MakeTransportError(FailureKind::kOther, SystemMessage(code));
  }
}

class WinHttpBody : public Body {
 public:
  WinHttpBody(std::unique_ptr<Exchange> exchange, Target target)
      : exchange_(std::move(exchange)), target_(std::move(target)) {}

  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    if (finished_ || size == 0) return std::size_t{0};
    if (DeadlinePassed(*exchange_)) return Fail(TimeoutError(*exchange_));
    DWORD wait = WaitLimit(*exchange_);
    WinHttpSetTimeouts(exchange_->request.value, 0, 0, static_cast<int>(wait),
                       static_cast<int>(wait));
    DWORD read = 0;
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
    if (!WinHttpReadData(exchange_->request.value, buffer, want, &read)) {
      return Fail(FailureOf(GetLastError(), *exchange_, target_));
    }
    if (read == 0) finished_ = true;
    return static_cast<std::size_t>(read);
  }

 private:
  std::unique_ptr<Exchange> exchange_;
  Target target_;
  bool finished_ = false;
};

std::wstring QueryString(HINTERNET request, DWORD what) {
  DWORD size = 0;
  WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &size,
                      WINHTTP_NO_HEADER_INDEX);
  if (size == 0) return std::wstring();
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                           WINHTTP_NO_HEADER_INDEX)) {
    return std::wstring();
  }
  text.resize(size / sizeof(wchar_t));
  return text;
}

std::string TrimBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::string();
  std::size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(start, end - start + 1));
}

// Splits "user:password" of a proxy URL, unescaped.
std::pair<std::string, std::string> ProxyCredentials(const toolkit::Url& proxy) {
  if (!proxy.has_user_info) return {};
  std::string info = toolkit::PathUnescape(proxy.user_info).value_or(proxy.user_info);
  std::size_t colon = info.find(':');
  if (colon == std::string::npos) return {info, ""};
  return {info.substr(0, colon), info.substr(colon + 1)};
}

class WinHttpTransport : public Transport {
 public:
  explicit WinHttpTransport(TransportOptions options) : options_(std::move(options)) {
    platform::EnvLookup env = options_.env ? options_.env : platform::EnvLookup(platform::GetEnv);
    proxy_settings_ = ProxySettingsFromEnvironment(env);
  }

  Result<Response> RoundTrip(const Request& request) override {
    auto url = toolkit::ParseUrl(request.url);
    if (!url) return Fail(MakeTransportError(FailureKind::kOther, url.error().message()));
    std::string scheme = toolkit::ToLowerASCII(url->scheme);
    if (scheme != "http" && scheme != "https") {
      return Fail(MakeTransportError(FailureKind::kOther,
                                     "unsupported protocol scheme \"" + url->scheme + "\""));
    }
    bool https = scheme == "https";
    Target target;
    target.host = url->Hostname();
    target.port = url->Port().empty() ? (https ? "443" : "80") : url->Port();
    target.proxy = ProxyForUrl(request.url, proxy_settings_);
    std::optional<toolkit::Url> proxy_url;
    if (!target.proxy.empty()) {
      auto parsed = toolkit::ParseUrl(target.proxy);
      if (!parsed) return Fail(MakeTransportError(FailureKind::kProxy, parsed.error().message()));
      proxy_url = *parsed;
      target.proxy_host =
          parsed->Hostname() + ":" + (parsed->Port().empty() ? "80" : parsed->Port());
    }

    HINTERNET session = Session(target.proxy_host);
    if (session == nullptr) {
      return Fail(MakeTransportError(FailureKind::kOther, "cannot open a WinHTTP session"));
    }
    auto exchange = std::make_unique<Exchange>();
    exchange->deadline = request.deadline;
    exchange->stall_timeout = options_.stall_timeout;
    if (DeadlinePassed(*exchange)) return Fail(TimeoutError(*exchange));
    // Names under "localhost" are this machine (RFC 6761), as libcurl has it, whatever the
    // system's resolver says: the connection goes to "localhost" (and its certificate must
    // name it), while the Host header keeps the name asked for.
    std::string lower_host = toolkit::ToLowerASCII(target.host);
    bool local_name = lower_host.ends_with(".localhost");
    std::string connect_host = local_name ? "localhost" : target.host;
    target.connect_host = connect_host;
    target.verifying = !options_.insecure_skip_verify;
    exchange->connection.value =
        WinHttpConnect(session, Widen(connect_host).c_str(),
                       static_cast<INTERNET_PORT>(std::stoi(target.port)), 0);
    if (exchange->connection.value == nullptr) {
      return Fail(FailureOf(GetLastError(), *exchange, target));
    }
    exchange->request.value = WinHttpOpenRequest(
        exchange->connection.value, Widen(request.method).c_str(), Widen(url->RequestUri()).c_str(),
        nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
        (https ? WINHTTP_FLAG_SECURE : 0) | WINHTTP_FLAG_ESCAPE_DISABLE |
            WINHTTP_FLAG_ESCAPE_DISABLE_QUERY);
    HINTERNET handle = exchange->request.value;
    if (handle == nullptr) return Fail(FailureOf(GetLastError(), *exchange, target));
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(&exchange->context);
    WinHttpSetOption(handle, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context);
    DWORD features = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES;
    WinHttpSetOption(handle, WINHTTP_OPTION_DISABLE_FEATURE, &features, sizeof features);
    DWORD header_limit = kMaxResponseHeaderBytes;
    WinHttpSetOption(handle, WINHTTP_OPTION_MAX_RESPONSE_HEADER_SIZE, &header_limit,
                     sizeof header_limit);
    // Default credentials go to a proxy only, never to the server itself.
    DWORD logon =
        proxy_url ? WINHTTP_AUTOLOGON_SECURITY_LEVEL_LOW : WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH;
    WinHttpSetOption(handle, WINHTTP_OPTION_AUTOLOGON_POLICY, &logon, sizeof logon);
    if (options_.insecure_skip_verify) {
      DWORD ignore = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_DATE_INVALID |
                     SECURITY_FLAG_IGNORE_CERT_CN_INVALID | SECURITY_FLAG_IGNORE_CERT_WRONG_USAGE;
      WinHttpSetOption(handle, WINHTTP_OPTION_SECURITY_FLAGS, &ignore, sizeof ignore);
    }
    int connect_ms = static_cast<int>(std::min<long long>(
        https ? options_.connect_timeout.count() + options_.tls_handshake_timeout.count()
              : options_.connect_timeout.count(),
        WaitLimit(*exchange)));
    int wait_ms = static_cast<int>(WaitLimit(*exchange));
    WinHttpSetTimeouts(handle, connect_ms, connect_ms, wait_ms, wait_ms);

    // Each header field is added on its own: WinHTTP makes a name given twice in one
    // block of additional headers a single field with the last value, and a name sent more
    // than once (one Accept-Language field per language) must reach the server as traced.
    // The first field of a name replaces any of WinHTTP's own.
    auto add_field = [&](const std::string& key, const std::string& value, DWORD how) {
      std::wstring line = Widen(key + ": " + value);
      return WinHttpAddRequestHeaders(handle, line.c_str(), static_cast<DWORD>(line.size()), how) !=
             FALSE;
    };
    constexpr DWORD kReplace = WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE;
    if (local_name && !proxy_url && !add_field("Host", url->host, kReplace)) {
      return Fail(FailureOf(GetLastError(), *exchange, target));
    }
    for (const auto& [key, values] : request.header) {
      bool first = true;
      for (const auto& value : values) {
        if (!add_field(key, value, first ? kReplace : WINHTTP_ADDREQ_FLAG_ADD)) {
          return Fail(FailureOf(GetLastError(), *exchange, target));
        }
        first = false;
      }
    }
    const std::string* body = request.body ? &*request.body : nullptr;
    bool asked_proxy = false;
    while (true) {
      BOOL sent =
          WinHttpSendRequest(handle, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                             body ? const_cast<char*>(body->data()) : WINHTTP_NO_REQUEST_DATA,
                             body ? static_cast<DWORD>(body->size()) : 0,
                             body ? static_cast<DWORD>(body->size()) : 0, 0);
      if (!sent || !WinHttpReceiveResponse(handle, nullptr)) {
        return Fail(FailureOf(GetLastError(), *exchange, target));
      }
      DWORD status = 0;
      DWORD size = sizeof status;
      WinHttpQueryHeaders(handle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
      if (status != 407 || !proxy_url) break;
      // The proxy asks who we are: its user and password from the proxy URL when given,
      // else the logged-on user's through NTLM or Negotiate. Asked once; a second 407 is the
      // proxy's answer, reported as such.
      if (asked_proxy) return Fail(ProxyRefused(target));
      asked_proxy = true;
      DWORD supported = 0, first = 0, auth_target = 0;
      if (!WinHttpQueryAuthSchemes(handle, &supported, &first, &auth_target)) {
        return Fail(ProxyRefused(target));
      }
      auto [user, password] = ProxyCredentials(*proxy_url);
      DWORD scheme_used = 0;
      if ((supported & WINHTTP_AUTH_SCHEME_NEGOTIATE) != 0) {
        scheme_used = WINHTTP_AUTH_SCHEME_NEGOTIATE;
      } else if ((supported & WINHTTP_AUTH_SCHEME_NTLM) != 0) {
        scheme_used = WINHTTP_AUTH_SCHEME_NTLM;
      } else if ((supported & WINHTTP_AUTH_SCHEME_BASIC) != 0 && !user.empty()) {
        scheme_used = WINHTTP_AUTH_SCHEME_BASIC;
      }
      if (scheme_used == 0) return Fail(ProxyRefused(target));
      std::wstring wide_user = Widen(user);
      std::wstring wide_password = Widen(password);
      bool given = !user.empty();
      if (!WinHttpSetCredentials(handle, WINHTTP_AUTH_TARGET_PROXY, scheme_used,
                                 given ? wide_user.c_str() : nullptr,
                                 given ? wide_password.c_str() : nullptr, nullptr)) {
        return Fail(ProxyRefused(target));
      }
      // Drain the refusal so the connection can carry the next attempt.
      char scratch[4096];
      DWORD read = 0;
      while (WinHttpReadData(handle, scratch, sizeof scratch, &read) && read > 0) {
      }
    }
    exchange->headers_done = true;

    Response response;
    DWORD status = 0;
    DWORD size = sizeof status;
    WinHttpQueryHeaders(handle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
    response.status_code = static_cast<int>(status);
    std::string reason = Narrow(QueryString(handle, WINHTTP_QUERY_STATUS_TEXT));
    response.status = std::to_string(status) + (reason.empty() ? "" : " " + reason);
    std::string version = Narrow(QueryString(handle, WINHTTP_QUERY_VERSION));
    if (!version.empty()) response.proto = version;
    std::string raw = Narrow(QueryString(handle, WINHTTP_QUERY_RAW_HEADERS_CRLF));
    std::size_t line_start = raw.find("\r\n");  // past the status line
    while (line_start != std::string::npos && line_start + 2 < raw.size()) {
      line_start += 2;
      std::size_t line_end = raw.find("\r\n", line_start);
      std::string line = raw.substr(
          line_start, line_end == std::string::npos ? std::string::npos : line_end - line_start);
      std::size_t colon = line.find(':');
      if (colon != std::string::npos && colon > 0) {
        std::string value = TrimBlanks(line.substr(colon + 1));
        response.header.Add(line.substr(0, colon), value);
      }
      line_start = line_end;
    }
    std::string length = response.header.Get("Content-Length");
    if (!length.empty() && length.find_first_not_of("0123456789") == std::string::npos &&
        length.size() < 19) {
      response.content_length = std::stoll(length);
    }
    response.url = request.url;
    response.body = std::make_unique<WinHttpBody>(std::move(exchange), std::move(target));
    return response;
  }

 private:
  static Error ProxyRefused(const Target& target) {
    return MakeTransportError(FailureKind::kProxy,
                              "proxyconnect tcp: the proxy " + target.proxy_host +
                                  " asks for authentication, and no credentials could be given");
  }

  // One session per proxy ("" for direct connections), each with its own connection pool:
  // a session's proxy is the one that every WinHTTP (Wine's too) honours.
  HINTERNET Session(const std::string& proxy_host) {
    std::lock_guard lock(sessions_mutex_);
    auto& session = sessions_[proxy_host];
    if (session == nullptr) {
      HINTERNET handle = OpenSession(proxy_host);
      if (handle == nullptr) return nullptr;
      WinHttpSetStatusCallback(handle, StatusCallback, WINHTTP_CALLBACK_FLAG_SECURE_FAILURE, 0);
      DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
      WinHttpSetOption(handle, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
      session = std::make_unique<InternetHandle>(handle);
    }
    return session->value;
  }

  TransportOptions options_;
  ProxySettings proxy_settings_;
  std::mutex sessions_mutex_;
  std::map<std::string, std::unique_ptr<InternetHandle>> sessions_;
};

}  // namespace

std::shared_ptr<Transport> NewSystemTransport(TransportOptions options) {
  return std::make_shared<WinHttpTransport>(std::move(options));
}

}  // namespace zt::sdk::http
