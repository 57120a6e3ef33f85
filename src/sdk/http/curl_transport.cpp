// Every libcurl call of the program is in this file. The library is opened with the
// platform's loader on the first request and reached through the small table below; the
// header only supplies types and constants (nothing here links against libcurl).
#include "sdk/http/curl_transport.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/env.h"
#include "platform/shared_library.h"
#include "platform/socket_state.h"
#include "sdk/http/proxy.h"
#include "sdk/http/response_head.h"
#include "toolkit/text.h"
#include "toolkit/url.h"

namespace zt::sdk::http {
namespace {

using Clock = std::chrono::steady_clock;

// Table of the libcurl entry points, filled once by LoadCurl. The slots keep libcurl's own
// signatures, including the variadic ones, so arguments must have the exact type libcurl expects:
// a long option needs 1L, not 1, because nothing converts it on the way.
struct CurlApi {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL* easy);
  void (*easy_reset)(CURL* easy);
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  const char* (*easy_strerror)(CURLcode code);
  curl_slist* (*slist_append)(curl_slist* list, const char* text);
  void (*slist_free_all)(curl_slist* list);
  CURLSH* (*share_init)();
  CURLSHcode (*share_setopt)(CURLSH* share, CURLSHoption option, ...);
  CURLSHcode (*share_cleanup)(CURLSH* share);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned count, int timeout_ms,
                          int* ready);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
  CURLMcode (*multi_cleanup)(CURLM* multi);
};

// Atomic because CurlLoaded reads it without passing through the once flag in LoadCurl. It turns
// true after the global initialisation succeeded and is not set back.
std::atomic<bool> curl_loaded{false};

// The first caller does the loading while concurrent callers wait in call_once. The outcome is
// kept for the life of the process: after a failure, later calls return the same stored error
// without trying again.
Result<const CurlApi*> LoadCurl() {
  static std::once_flag once;
  static CurlApi api;
  static std::optional<Error> failure;
  std::call_once(once, [] {
#ifdef _WIN32
    // The candidates are passed in order of preference, the more specific name first.
    auto library = platform::SharedLibrary::Open({"libcurl-x64.dll", "libcurl.dll"});
#elif defined(__APPLE__)
    auto library = platform::SharedLibrary::Open({"libcurl.4.dylib", "libcurl.dylib"});
#else
    auto library = platform::SharedLibrary::Open({"libcurl.so.4", "libcurl.so"});
#endif
    if (!library) {
      failure = Error("cannot load libcurl: " + library.error().message(), ErrorKind::kNetwork);
      return;
    }
    // Binding carries on past a missing symbol and only records it here, so one check after the
    // last bind covers the whole table and no partly filled table is handed out.
    bool complete = true;
    auto bind = [&](auto& slot, const char* name) {
      void* symbol = library->Symbol(name);
      if (symbol == nullptr) complete = false;
      // `slot` is a reference to a function pointer. Removing the reference from its type gives
      // the exact pointer type for the cast, so one generic lambda serves entries with different
      // signatures.
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(symbol);
    };
    bind(api.global_init, "curl_global_init");
    bind(api.easy_init, "curl_easy_init");
    bind(api.easy_cleanup, "curl_easy_cleanup");
    bind(api.easy_reset, "curl_easy_reset");
    bind(api.easy_setopt, "curl_easy_setopt");
    bind(api.easy_getinfo, "curl_easy_getinfo");
    bind(api.easy_strerror, "curl_easy_strerror");
    bind(api.slist_append, "curl_slist_append");
    bind(api.slist_free_all, "curl_slist_free_all");
    bind(api.share_init, "curl_share_init");
    bind(api.share_setopt, "curl_share_setopt");
    bind(api.share_cleanup, "curl_share_cleanup");
    bind(api.multi_init, "curl_multi_init");
    bind(api.multi_add_handle, "curl_multi_add_handle");
    bind(api.multi_remove_handle, "curl_multi_remove_handle");
    bind(api.multi_perform, "curl_multi_perform");
    bind(api.multi_poll, "curl_multi_poll");
    bind(api.multi_info_read, "curl_multi_info_read");
    bind(api.multi_cleanup, "curl_multi_cleanup");
    if (!complete) {
      failure = Error("cannot load libcurl: the library lacks functions this program needs",
                      ErrorKind::kNetwork);
      return;
    }
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      failure = Error("cannot initialise libcurl", ErrorKind::kNetwork);
      return;
    }
    // Set last, so that true means the library was found, its functions were bound and the global
    // initialisation succeeded.
    curl_loaded = true;
  });
  if (failure) return Fail(*failure);
  return &api;
}

// Puts one space in place of each CR or LF, so "a\r\nb" becomes "a", two spaces, "b". Prepare runs
// header values through this so that a line break inside a value cannot begin another header line.
std::string ReplaceLineBreaks(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// System error text with its first letter lowered, to fit in the middle of a message: "Connection
// refused" becomes "connection refused".
std::string LowerErrno(int number) {
  std::string text = std::strerror(number);
  if (!text.empty()) text[0] = toolkit::ToLowerASCII(text[0]);
  return text;
}

// The state shared by all transfers of one transport: the connection, DNS and TLS
// session caches (behind locks, so that several threads may use them) and the idle
// handles kept for the next requests.
struct TransportState;

// One request and response exchange together with the libcurl handles that carry it. libcurl holds
// the address of this object for its callbacks, so it lives behind a unique_ptr and may change
// owner but not place. The handles outlast a single exchange; ResetExchange clears the rest for
// reuse.
struct Transfer {
  const CurlApi* api = nullptr;
  CURL* easy = nullptr;
  // Private to this transfer: only `easy` is ever added to it, so a completion message read from
  // it can only concern this transfer.
  CURLM* multi = nullptr;
  // True while `easy` is added to `multi`. It must follow each add and remove, because the
  // destructor, Release and Abort use it to decide whether to detach.
  bool attached = false;

  curl_slist* header_list = nullptr;
  // Must stay unchanged while the transfer runs, since libcurl reads the POST data from here and
  // keeps no copy of its own.
  std::string request_body;
  std::string url;
  std::string host;  // host name of the URL
  std::string port;  // explicit or default port
  std::string proxy;
  bool https = false;
  // Absent when the request sets no limit. Prepare turns it into libcurl's time-out, and
  // DeadlinePassed later uses it to tell which limit ran out.
  std::optional<Clock::time_point> deadline;
  Clock::time_point started;
  char error_buffer[CURL_ERROR_SIZE] = {};
  // Set by OnSocketOptions when libcurl opens a socket. It stays false on a reused connection,
  // where there is no handshake to time.
  bool new_connection = false;
  std::vector<curl_socket_t> new_sockets;
  // When Pump first saw one of the new sockets connected; the start of the TLS handshake limit.
  std::optional<Clock::time_point> tcp_connected_at;
  // When a byte last went out or came in, and how many had gone out then.
  Clock::time_point last_progress;
  curl_off_t uploaded = 0;

  ResponseHeadReader head;
  bool headers_done = false;

  // Body bytes received but not yet handed to the reader; those before `buffer_offset` have been
  // consumed. Bytes that arrive along with the headers also wait here until the first read.
  std::string buffer;
  size_t buffer_offset = 0;
  // While a reader that keeps the whole body waits (CurlBody::ReadAppend): where the body's
  // bytes go instead of `buffer`, up to `sink_limit` bytes in all, and how many went there.
  std::string* sink = nullptr;
  size_t sink_limit = 0;
  size_t sunk = 0;
  bool done = false;
  CURLcode result = CURLE_OK;
  // An error decided on this side, such as a stall or a rejected header. FailureOf prefers it to
  // libcurl's code, which would only say that the transfer was cut short.
  std::optional<Error> aborted;

  // Detaches first, because libcurl wants an easy handle removed from its multi handle before
  // either is cleaned up. The null checks cover a Transfer for which Acquire could create only one
  // of the two handles.
  ~Transfer() {
    if (api == nullptr) return;
    if (attached) api->multi_remove_handle(multi, easy);
    if (header_list != nullptr) api->slist_free_all(header_list);
    if (easy != nullptr) api->easy_cleanup(easy);
    if (multi != nullptr) api->multi_cleanup(multi);
  }

  // Clears what belongs to one exchange and keeps both handles. The easy handle still has the
  // freed header list among its options afterwards, so it must not be started again before Prepare
  // has called easy_reset.
  void ResetExchange() {
    if (header_list != nullptr) api->slist_free_all(header_list);
    header_list = nullptr;
    request_body.clear();
    error_buffer[0] = '\0';
    new_connection = false;
    new_sockets.clear();
    tcp_connected_at.reset();
    last_progress = Clock::now();
    uploaded = 0;
    head = ResponseHeadReader();
    headers_done = false;
    buffer.clear();
    buffer_offset = 0;
    sink = nullptr;
    sunk = 0;
    done = false;
    result = CURLE_OK;
    aborted.reset();
  }
};

// Called by libcurl from within multi_perform, once per header line. The reader's error is stored
// before returning 0, since libcurl will then report no more than a failed write.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t length = size * count;
  transfer->last_progress = Clock::now();
  if (auto fed = transfer->head.Feed(std::string_view(data, length)); !fed) {
    transfer->aborted = fed.error();
    return 0;  // libcurl ends the transfer
  }
  transfer->headers_done = transfer->head.complete();
  return length;
}

// Takes body bytes from libcurl, into the waiting reader's string if they fit and otherwise into
// `buffer`. Suppose `out` holds 100 bytes and 4096 more are wanted: the limit is 4196. A first
// chunk of 4000 goes to `out` (4100 in total), a second of 4000 would make 8100 and is buffered,
// and a third of 50 is buffered too although it would fit, which keeps the bytes in order.
size_t OnBodyData(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  transfer->last_progress = Clock::now();
  const size_t length = size * count;
  // Once a chunk waits in the buffer, the ones after it wait behind it.
  if (transfer->sink != nullptr && transfer->buffer.empty() &&
      transfer->sink->size() + length <= transfer->sink_limit) {
    transfer->sink->append(data, length);
    transfer->sunk += length;
  } else {
    transfer->buffer.append(data, length);
  }
  return length;
}

// libcurl calls this for a socket it has just created, before connecting it. There may be several
// for one transfer, for instance when a host has more than one address, so they are collected in a
// list.
int OnSocketOptions(void* user, curl_socket_t socket, curlsocktype) {
  auto* transfer = static_cast<Transfer*>(user);
  transfer->new_connection = true;
  transfer->new_sockets.push_back(socket);
  return CURL_SOCKOPT_OK;
}

// Shared by the transport and by each CurlBody it hands out, so an unread body keeps the share
// handle alive after the transport is gone. It must not move after Initialise, as libcurl keeps
// its address for the lock callbacks.
struct TransportState {
  const CurlApi* api = nullptr;
  TransportOptions options;
  ProxySettings proxies;
  std::string ca_file;
  std::string ca_dir;
  CURLSH* share = nullptr;
  // One mutex for each kind of shared data, indexed by libcurl's own curl_lock_data value.
  std::array<std::mutex, CURL_LOCK_DATA_LAST> share_locks;
  std::mutex pool_mutex;
  std::vector<std::unique_ptr<Transfer>> idle;

  ~TransportState() {
    idle.clear();  // every handle goes before the share they use
    if (share != nullptr) api->share_cleanup(share);
  }

  // The requested access mode is ignored: shared and exclusive requests both take the mutex
  // exclusively.
  static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<TransportState*>(user)->share_locks[data].lock();
  }
  static void Unlock(CURL*, curl_lock_data data, void* user) {
    static_cast<TransportState*>(user)->share_locks[data].unlock();
  }

  // Creates the share handle and registers the lock functions and their user pointer before naming
  // the data to share. Must succeed before Acquire's handles are prepared, since Prepare attaches
  // them to `share`.
  Status Initialise() {
    share = api->share_init();
    if (share == nullptr) return Fail("cannot create the connection cache", ErrorKind::kNetwork);
    api->share_setopt(share, CURLSHOPT_LOCKFUNC, &TransportState::Lock);
    api->share_setopt(share, CURLSHOPT_UNLOCKFUNC, &TransportState::Unlock);
    api->share_setopt(share, CURLSHOPT_USERDATA, this);
    api->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    api->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    api->share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    return {};
  }

  // Returns the idle transfer released last, or a new one if none is waiting. The new handles are
  // created outside the pool lock, so a slow creation does not hold up other threads.
  Result<std::unique_ptr<Transfer>> Acquire() {
    {
      std::lock_guard lock(pool_mutex);
      if (!idle.empty()) {
        auto transfer = std::move(idle.back());
        idle.pop_back();
        transfer->ResetExchange();
        return transfer;
      }
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->api = api;
    transfer->easy = api->easy_init();
    transfer->multi = api->multi_init();
    if (transfer->easy == nullptr || transfer->multi == nullptr) {
      // Returning here destroys the half-built transfer, whose destructor frees whichever handle
      // was created.
      return Fail("cannot create a libcurl handle", ErrorKind::kNetwork);
    }
    return transfer;
  }

  // Takes a transfer back in whatever state it is in: never started, finished, aborted or still
  // running. Error details are wiped, so callers must build their error before calling this.
  void Release(std::unique_ptr<Transfer> transfer) {
    if (transfer->attached) {
      // Stops a transfer whose body was not read to its end; libcurl closes its connection.
      api->multi_remove_handle(transfer->multi, transfer->easy);
      transfer->attached = false;
    }
    // Done before the lock is taken, as the transfer still belongs to this call alone. It also
    // drops the request and response data, so idle entries do not hold on to them.
    transfer->ResetExchange();
    std::lock_guard lock(pool_mutex);
    // At most 16 are kept. With 16 already waiting, the transfer is not moved and is destroyed
    // when this call returns.
    if (idle.size() < 16) idle.push_back(std::move(transfer));
  }
};

// Ends the transfer from our side. With `done` set, Pump returns at once from then on, and readers
// get the stored error once the buffered bytes are used up.
void Abort(Transfer& transfer, Error error) {
  transfer.aborted = std::move(error);
  transfer.done = true;
  if (transfer.attached) {
    transfer.api->multi_remove_handle(transfer.multi, transfer.easy);
    transfer.attached = false;
  }
}

bool Connected(Transfer& transfer) {
  curl_off_t connect_us = 0;
  transfer.api->easy_getinfo(transfer.easy, CURLINFO_CONNECT_TIME_T, &connect_us);
  return connect_us > 0;
}

// Turns OpenSSL's verification result into an error kind that callers can tell apart: unknown
// authority, wrong host, or otherwise invalid. `verify` starts as X509_V_OK, so if libcurl
// supplies no value the default branch decides from the message text.
Error CertificateError(Transfer& transfer) {
  long verify = X509_V_OK;
  transfer.api->easy_getinfo(transfer.easy, CURLINFO_SSL_VERIFYRESULT, &verify);
  switch (verify) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
      return MakeTransportError(FailureKind::kCertificateUnknownAuthority,
                                "x509: certificate signed by unknown authority");
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return MakeTransportError(FailureKind::kCertificateHostMismatch,
                                "x509: certificate is not valid for " + transfer.host);
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return MakeTransportError(FailureKind::kCertificateInvalid,
                                "x509: certificate has expired or is not yet valid");
    default:
      // libcurl checks the name itself once the chain verified, and reports that failure
      // only in its message.
      if (std::strstr(transfer.error_buffer, "subject name") != nullptr ||
          std::strstr(transfer.error_buffer, "does not match") != nullptr) {
        return MakeTransportError(FailureKind::kCertificateHostMismatch,
                                  "x509: certificate is not valid for " + transfer.host);
      }
      return MakeTransportError(
          FailureKind::kCertificateInvalid,
          std::string("x509: ") +
              (transfer.error_buffer[0] != '\0' ? transfer.error_buffer : "invalid certificate"));
  }
}

// libcurl's message for this particular transfer if it wrote one, else the general text for the
// code.
std::string Detail(Transfer& transfer, CURLcode code) {
  return transfer.error_buffer[0] != '\0' ? std::string(transfer.error_buffer)
                                          : std::string(transfer.api->easy_strerror(code));
}

// Gives just the host part of the proxy setting for use in messages, or the setting as it stands
// if it does not parse as a URL.
std::string ProxyHost(const std::string& proxy) {
  auto parsed = toolkit::ParseUrl(proxy);
  return parsed ? parsed->host : proxy;
}

// Allows 5 ms of slack. Prepare rounds the remaining time down to whole milliseconds, so 1500.9 ms
// becomes a 1500 ms time-out and libcurl can give up slightly before the deadline; without the
// slack that would be reported as some other time-out.
bool DeadlinePassed(const Transfer& transfer) {
  return transfer.deadline && Clock::now() >= *transfer.deadline - std::chrono::milliseconds(5);
}

Error TimeoutError(const Transfer& transfer) {
  return MakeTransportError(
      FailureKind::kTimeout,
      transfer.headers_done
          ? "context deadline exceeded (Client.Timeout or context cancellation while reading body)"
          : "context deadline exceeded (Client.Timeout exceeded while awaiting headers)");
}

// The error of a finished transfer, in the words of the usual HTTP clients.
Error FailureOf(Transfer& transfer) {
  if (transfer.aborted) return *transfer.aborted;
  CURLcode code = transfer.result;
  // Starts as host and port and is narrowed to the address actually used, if known. IPv6 addresses
  // get brackets to keep the port apart: "2001:db8::1" with port 443 becomes "[2001:db8::1]:443".
  // With a proxy, libcurl's primary address is the proxy's, so the host name stays.
  std::string address = transfer.host + ":" + transfer.port;
  char* primary_ip = nullptr;
  transfer.api->easy_getinfo(transfer.easy, CURLINFO_PRIMARY_IP, &primary_ip);
  if (primary_ip != nullptr && *primary_ip != '\0' && transfer.proxy.empty()) {
    std::string ip = primary_ip;
    address = (ip.find(':') != std::string::npos ? "[" + ip + "]" : ip) + ":" + transfer.port;
  }
  long os_errno = 0;
  transfer.api->easy_getinfo(transfer.easy, CURLINFO_OS_ERRNO, &os_errno);
  long connect_code = 0;
  transfer.api->easy_getinfo(transfer.easy, CURLINFO_HTTP_CONNECTCODE, &connect_code);
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return MakeTransportError(FailureKind::kDial,
                                "dial tcp: lookup " + transfer.host + ": no such host");
    case CURLE_COULDNT_RESOLVE_PROXY:
      return MakeTransportError(
          FailureKind::kProxy,
          "proxyconnect tcp: dial tcp: lookup " + ProxyHost(transfer.proxy) + ": no such host");
    case CURLE_COULDNT_CONNECT: {
      std::string reason =
          os_errno != 0 ? LowerErrno(static_cast<int>(os_errno)) : "connection refused";
      if (!transfer.proxy.empty()) {
        return MakeTransportError(
            FailureKind::kProxy,
            "proxyconnect tcp: dial tcp " + ProxyHost(transfer.proxy) + ": connect: " + reason);
      }
      return MakeTransportError(FailureKind::kDial, "dial tcp " + address + ": connect: " + reason);
    }
    // libcurl uses this one code for several limits. The request's deadline is tested first;
    // failing that, a transfer without a connect time ran into the connect limit, and what remains
    // is reported with libcurl's own text.
    case CURLE_OPERATION_TIMEDOUT:
      if (DeadlinePassed(transfer)) return TimeoutError(transfer);
      if (!Connected(transfer)) {
        return MakeTransportError(transfer.proxy.empty() ? FailureKind::kDial : FailureKind::kProxy,
                                  "dial tcp " + address + ": i/o timeout");
      }
      return MakeTransportError(FailureKind::kTimeout, "i/o timeout: " + Detail(transfer, code));
    case CURLE_PEER_FAILED_VERIFICATION:
      return CertificateError(transfer);
    case CURLE_SSL_CACERT_BADFILE:
      return MakeTransportError(FailureKind::kTls, "x509: cannot load the trusted certificates: " +
                                                       Detail(transfer, code));
    case CURLE_SSL_CONNECT_ERROR:
      return MakeTransportError(FailureKind::kTls, "tls: " + Detail(transfer, code));
    case CURLE_OUT_OF_MEMORY:
      // libcurl refuses a single header line beyond its own limit with this code.
      if (!transfer.headers_done) {
        return MakeTransportError(FailureKind::kProtocol,
                                  "net/http: server response header too large (a header line "
                                  "longer than " +
                                      std::to_string(CURL_MAX_HTTP_HEADER) + " bytes)");
      }
      return MakeTransportError(FailureKind::kOther, Detail(transfer, code));
    case CURLE_GOT_NOTHING:
      return MakeTransportError(FailureKind::kProtocol, "EOF");
    case CURLE_PARTIAL_FILE:
      return MakeTransportError(FailureKind::kProtocol, "unexpected EOF");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return MakeTransportError(FailureKind::kProtocol,
                                "net/http: HTTP/1.x transport connection broken: malformed HTTP "
                                "response");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      // With a proxy in use, a CONNECT answer other than 200 explains the broken connection better
      // than the socket error does: a 407 gives "the proxy answered 407". Zero means that no
      // CONNECT answer was received.
      if (!transfer.proxy.empty() && connect_code != 0 && connect_code != 200) {
        return MakeTransportError(FailureKind::kProxy, "proxyconnect tcp: the proxy answered " +
                                                           std::to_string(connect_code));
      }
      return MakeTransportError(FailureKind::kProtocol,
                                (code == CURLE_RECV_ERROR ? "read tcp " : "write tcp ") + address +
                                    ": " + Detail(transfer, code));
    default:
      return MakeTransportError(FailureKind::kOther, Detail(transfer, code));
  }
}

// Drives the transfer until the response headers arrived (or, for the body, until
// there is data), it ended, or a limit of ours ran out.
std::string DurationText(std::chrono::milliseconds duration) {
  if (duration.count() % 1000 == 0) return std::to_string(duration.count() / 1000) + "s";
  return std::to_string(duration.count()) + "ms";
}

Error StallError(const Transfer& transfer, std::chrono::milliseconds limit) {
  return MakeTransportError(FailureKind::kTimeout,
                            transfer.headers_done
                                ? "net/http: transfer stalled (no data for " + DurationText(limit) +
                                      " while reading body)"
                                : "net/http: timeout awaiting response headers (no data for " +
                                      DurationText(limit) + ")");
}

// Runs the transfer on the calling thread until there is something to return: complete headers if
// `want_headers`, else body bytes in `buffer` or the sink. It reports nothing itself; the caller
// looks at `headers_done`, the buffer, `aborted` and `result`. On a finished transfer it returns
// immediately.
void Pump(Transfer& transfer, const TransportOptions& options, bool want_headers) {
  const CurlApi& api = *transfer.api;
  // Time spent by the caller between reads is not the server's: the stall clock runs only
  // while we wait here.
  const Clock::time_point waiting_since = Clock::now();
  while (!transfer.done) {
    int running = 0;
    // The callbacks above run inside this call, so headers, body bytes and `last_progress` may
    // have changed when it returns.
    if (api.multi_perform(transfer.multi, &running) != CURLM_OK) {
      Abort(transfer, MakeTransportError(FailureKind::kOther, "libcurl: transfer failed"));
      return;
    }
    int queued = 0;
    while (CURLMsg* message = api.multi_info_read(transfer.multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        transfer.done = true;
        transfer.result = message->data.result;
      }
    }
    // Tested before `done`, and before the time limits, so data that came with the end of the
    // transfer or just in time is delivered and not lost to an error.
    if (want_headers ? transfer.headers_done
                     : transfer.buffer_offset < transfer.buffer.size() || transfer.sunk > 0) {
      return;
    }
    if (transfer.done) return;
    // Received bytes are timed in the callbacks, but sent ones have no callback here. Comparing
    // the upload count with the last one seen makes a long upload count as progress while the
    // server is still silent.
    curl_off_t uploaded = 0;
    api.easy_getinfo(transfer.easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    auto now = Clock::now();
    if (uploaded != transfer.uploaded) {
      transfer.uploaded = uploaded;
      transfer.last_progress = now;
    }
    // The later of the two times counts. With a limit of 30 s, last data at 0 s and a caller that
    // returns at 100 s, the stall is declared after 130 s, not at once. A limit of zero turns the
    // check off.
    if (options.stall_timeout.count() > 0 &&
        now - std::max(transfer.last_progress, waiting_since) > options.stall_timeout) {
      Abort(transfer, StallError(transfer, options.stall_timeout));
      return;
    }
    if (transfer.https && transfer.new_connection && !transfer.headers_done) {
      // libcurl counts the TLS handshake into its connect time-out and reports the TCP
      // connection only with the handshake done, so the shorter handshake limit is ours.
      curl_off_t tls_us = 0;
      api.easy_getinfo(transfer.easy, CURLINFO_APPCONNECT_TIME_T, &tls_us);
      // Zero means that the handshake is not finished. One pass notes when a socket is first seen
      // connected, and later passes measure from that moment.
      if (tls_us == 0) {
        auto now = Clock::now();
        if (!transfer.tcp_connected_at) {
          for (curl_socket_t socket : transfer.new_sockets) {
            if (platform::IsSocketConnected(static_cast<std::intptr_t>(socket))) {
              transfer.tcp_connected_at = now;
              break;
            }
          }
        } else if (now - *transfer.tcp_connected_at > options.tls_handshake_timeout) {
          Abort(transfer, MakeTransportError(FailureKind::kTlsHandshakeTimeout,
                                             "net/http: TLS handshake timeout"));
          return;
        }
      }
    }
    // Sleeps until a socket is ready, but for 50 ms at most, so that the stall and handshake
    // limits above are still checked when nothing arrives.
    api.multi_poll(transfer.multi, nullptr, 0, 50, nullptr);
  }
}

// The response body, read on demand: the network is driven only inside Read and ReadAppend, on the
// caller's thread. It owns the transfer and gives it back to the pool when destroyed, whether or
// not the body was read to its end.
class CurlBody : public Body {
 public:
  CurlBody(std::shared_ptr<TransportState> state, std::unique_ptr<Transfer> transfer)
      : state_(std::move(state)), transfer_(std::move(transfer)) {}
  ~CurlBody() override { state_->Release(std::move(transfer_)); }

  // Hands out buffered bytes first and pumps only when none are left. Errors come after the data:
  // if 300 bytes arrived before the connection broke, they are returned first and a later call
  // fails. Zero with nothing buffered and no error marks the end of the body.
  Result<size_t> Read(char* buffer, size_t size) override {
    Transfer& transfer = *transfer_;
    if (transfer.buffer_offset >= transfer.buffer.size()) {
      transfer.buffer.clear();
      transfer.buffer_offset = 0;
      Pump(transfer, state_->options, false);
    }
    size_t available = transfer.buffer.size() - transfer.buffer_offset;
    if (available > 0) {
      size_t count = std::min(size, available);
      std::memcpy(buffer, transfer.buffer.data() + transfer.buffer_offset, count);
      transfer.buffer_offset += count;
      return count;
    }
    if (transfer.aborted || transfer.result != CURLE_OK) return Fail(FailureOf(transfer));
    return size_t{0};
  }

  // The chunks that arrive while it waits go straight to `out`.
  Result<size_t> ReadAppend(std::string& out, size_t size) override {
    Transfer& transfer = *transfer_;
    if (transfer.buffer_offset >= transfer.buffer.size()) {
      transfer.buffer.clear();
      transfer.buffer_offset = 0;
      transfer.sink = &out;
      // A limit on the total length of `out`, not on the new bytes, because OnBodyData compares it
      // with the string's full size.
      transfer.sink_limit = out.size() + size;
      transfer.sunk = 0;
      Pump(transfer, state_->options, false);
      // `out` belongs to the caller, so the pointer to it must not outlive this call; a later Read
      // would otherwise have its bytes written there.
      transfer.sink = nullptr;
      // If the same pump also filled `buffer`, those bytes came later in the stream and wait for
      // the next call. An error is likewise left for a later call.
      if (const size_t sunk = std::exchange(transfer.sunk, 0); sunk > 0) return sunk;
    }
    size_t available = transfer.buffer.size() - transfer.buffer_offset;
    if (available > 0) {
      size_t count = std::min(size, available);
      out.append(transfer.buffer, transfer.buffer_offset, count);
      transfer.buffer_offset += count;
      return count;
    }
    if (transfer.aborted || transfer.result != CURLE_OK) return Fail(FailureOf(transfer));
    return size_t{0};
  }

 private:
  std::shared_ptr<TransportState> state_;
  std::unique_ptr<Transfer> transfer_;
};

class CurlTransport : public Transport {
 public:
  // The proxy and certificate settings are read from the environment once, here; later changes to
  // the variables do not affect this transport. `options.env` can supply the variables instead,
  // and the process environment is used when it is not set.
  explicit CurlTransport(TransportOptions options) : options_(std::move(options)) {
    if (!options_.env) {
      options_.env = [](std::string_view name) { return platform::GetEnv(name); };
    }
    proxies_ = ProxySettingsFromEnvironment(options_.env);
    ca_file_ = options_.env("SSL_CERT_FILE").value_or("");
    ca_dir_ = options_.env("SSL_CERT_DIR").value_or("");
  }

  // Returns as soon as the response head is complete; the body follows through CurlBody. A failure
  // before that point is returned here, one after it comes from reading the body. An HTTP error
  // status is a normal response, not a failure.
  Result<Response> RoundTrip(const Request& request) override {
    auto state = State();
    if (!state) return Fail(state.error());
    auto acquired = (*state)->Acquire();
    if (!acquired) return Fail(acquired.error());
    std::unique_ptr<Transfer> transfer = std::move(*acquired);
    if (auto prepared = Prepare(**state, *transfer, request); !prepared) {
      (*state)->Release(std::move(transfer));
      return Fail(prepared.error());
    }
    const CurlApi& api = *(*state)->api;
    transfer->started = Clock::now();
    if (api.multi_add_handle(transfer->multi, transfer->easy) != CURLM_OK) {
      (*state)->Release(std::move(transfer));
      return Fail(MakeTransportError(FailureKind::kOther, "libcurl: cannot start the transfer"));
    }
    transfer->attached = true;
    Pump(*transfer, options_, true);
    if (!transfer->headers_done) {
      // libcurl can end without an error although no complete head was read. FailureOf has no code
      // to work from in that case, so the error is made here. Either way it is built before
      // Release, which wipes the details.
      Error failure = transfer->done && !transfer->aborted && transfer->result == CURLE_OK
                          ? MakeTransportError(FailureKind::kProtocol,
                                               "net/http: HTTP/1.x transport connection broken: "
                                               "malformed HTTP response")
                          : FailureOf(*transfer);
      (*state)->Release(std::move(transfer));
      return Fail(std::move(failure));
    }
    Response response;
    const ResponseHeadReader& head = transfer->head;
    response.status_code = head.status_code();
    response.status = std::to_string(head.status_code());
    if (!head.reason().empty()) response.status += " " + head.reason();
    response.proto = head.proto().empty() ? "HTTP/1.1" : head.proto();
    response.header = head.header();
    response.content_length = head.content_length();
    response.url = request.url;
    // Comes last because `head` refers into the transfer. Only the pointer moves, so the address
    // that libcurl's callbacks hold stays valid.
    response.body = std::make_unique<CurlBody>(*state, std::move(transfer));
    return response;
  }

 private:
  // Creates the shared state on the first request, under the lock so that concurrent first
  // requests end up with one state. `state_` is assigned only after Initialise succeeded, so a
  // failed start leaves it empty and the next request tries again.
  Result<std::shared_ptr<TransportState>> State() {
    std::lock_guard lock(state_mutex_);
    if (state_) return state_;
    auto api = LoadCurl();
    if (!api) return Fail(api.error());
    auto state = std::make_shared<TransportState>();
    state->api = *api;
    state->options = options_;
    if (auto started = state->Initialise(); !started) return Fail(started.error());
    state_ = state;
    return state_;
  }

  // Checks the request and sets up the easy handle without starting anything. Whatever libcurl
  // will read by pointer is stored in `transfer`, which must outlive the exchange. On failure the
  // caller releases the transfer.
  Status Prepare(TransportState& state, Transfer& transfer, const Request& request) {
    const CurlApi& api = *state.api;
    CURL* easy = transfer.easy;
    auto parsed = toolkit::ParseUrl(request.url);
    if (!parsed) return Fail(MakeTransportError(FailureKind::kOther, parsed.error().message()));
    std::string scheme = toolkit::ToLowerASCII(parsed->scheme);
    if (scheme != "http" && scheme != "https") {
      return Fail(MakeTransportError(FailureKind::kOther,
                                     "unsupported protocol scheme \"" + parsed->scheme + "\""));
    }
    if (parsed->Hostname().empty()) {
      return Fail(MakeTransportError(FailureKind::kOther, "http: no Host in request URL"));
    }
    transfer.https = scheme == "https";
    transfer.host = parsed->Hostname();
    transfer.port = parsed->Port().empty() ? (transfer.https ? "443" : "80") : parsed->Port();
    transfer.deadline = request.deadline;
    transfer.proxy = ProxyForUrl(request.url, proxies_);
    // The fragment is never sent.
    std::string url = request.url.substr(0, request.url.find('#'));
    transfer.url = toolkit::EscapeUnsafeUrlBytes(url);

    long timeout_ms = 0;
    if (request.deadline) {
      auto remaining =
          std::chrono::duration_cast<std::chrono::milliseconds>(*request.deadline - Clock::now());
      // A deadline already reached fails here, before any network use. This also covers less than
      // 1 ms remaining, which rounds down to 0, a value libcurl would take as no time-out at all.
      if (remaining.count() <= 0) return Fail(TimeoutError(transfer));
      timeout_ms = static_cast<long>(remaining.count());
    }

    // Clears the options of the previous request, including pointers to data that has since been
    // freed. Live connections and caches survive it. It must precede the settings below.
    api.easy_reset(easy);
    api.easy_setopt(easy, CURLOPT_SHARE, state.share);
    api.easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    api.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process and
    // does not suit requests made from several threads.
    api.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Sends the path as given, without libcurl folding "/../" and "/./" sequences. The next two
    // options are in the same spirit: redirects and compressed bodies reach the caller as the
    // server sent them.
    api.easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    api.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    api.easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    api.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error_buffer);
    api.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    api.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    api.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBodyData);
    api.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    api.easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &OnSocketOptions);
    api.easy_setopt(easy, CURLOPT_SOCKOPTDATA, &transfer);
    api.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                    static_cast<long>(options_.connect_timeout.count()));
    if (timeout_ms > 0) api.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout_ms);
    api.easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    api.easy_setopt(easy, CURLOPT_TCP_KEEPIDLE,
                    static_cast<long>(options_.keep_alive_period.count()));
    api.easy_setopt(easy, CURLOPT_TCP_KEEPINTVL,
                    static_cast<long>(options_.keep_alive_period.count()));
    long verify = options_.insecure_skip_verify ? 0L : 1L;
    api.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, verify);
    // For the host name check libcurl expects 2 for on and 0 for off, hence the doubling.
    api.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, verify * 2);
    api.easy_setopt(easy, CURLOPT_PROXY_SSL_VERIFYPEER, verify);
    api.easy_setopt(easy, CURLOPT_PROXY_SSL_VERIFYHOST, verify * 2);
    if (!ca_file_.empty()) {
      api.easy_setopt(easy, CURLOPT_CAINFO, ca_file_.c_str());
      api.easy_setopt(easy, CURLOPT_PROXY_CAINFO, ca_file_.c_str());
    }
    if (!ca_dir_.empty()) {
      api.easy_setopt(easy, CURLOPT_CAPATH, ca_dir_.c_str());
      api.easy_setopt(easy, CURLOPT_PROXY_CAPATH, ca_dir_.c_str());
    }
    // An empty proxy also keeps libcurl from reading the environment by its own rules.
    api.easy_setopt(easy, CURLOPT_PROXY, transfer.proxy.c_str());
    // The choice above is final: libcurl must not bypass the proxy by NO_PROXY's rules.
    api.easy_setopt(easy, CURLOPT_NOPROXY, "");
    // Otherwise the headers of the proxy's CONNECT answer would reach OnHeaderLine and be read as
    // part of the server's response.
    api.easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

    curl_slist* list = nullptr;
    for (const auto& [key, values] : request.header) {
      for (const auto& value : values) {
        // "Name;" is libcurl's way of sending a header with an empty value.
        std::string line = value.empty() ? key + ";" : key + ": " + ReplaceLineBreaks(value);
        list = api.slist_append(list, line.c_str());
      }
    }
    // libcurl's own defaults would add fields that the request does not name.
    if (!request.header.Has("Accept")) list = api.slist_append(list, "Accept:");
    if (!request.header.Has("Content-Type")) list = api.slist_append(list, "Content-Type:");
    list = api.slist_append(list, "Expect:");
    // Handed to the transfer, which frees it in ResetExchange or its destructor; libcurl uses the
    // list during the transfer without taking ownership.
    transfer.header_list = list;
    api.easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    const std::string& method = request.method.empty() ? std::string("GET") : request.method;
    // These methods take the body path even without a body, so an empty POST still sends
    // "Content-Length: 0".
    bool sends_length = method == "POST" || method == "PUT" || method == "PATCH";
    if (request.body || sends_length) {
      transfer.request_body = request.body.value_or("");
      // The explicit size lets a body contain zero bytes; without it libcurl would measure the
      // data as a C string and stop at the first one.
      api.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(transfer.request_body.size()));
      api.easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.request_body.data());
      // Setting POSTFIELDS has already made the request a POST, so only other methods need their
      // name put in its place.
      if (method != "POST") api.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method == "HEAD") {
      // Tells libcurl not to wait for a body, which a HEAD response lacks even when its headers
      // state a length.
      api.easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == "GET") {
      api.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
      api.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    return {};
  }

  TransportOptions options_;
  ProxySettings proxies_;
  std::string ca_file_;
  std::string ca_dir_;
  std::mutex state_mutex_;
  std::shared_ptr<TransportState> state_;
};

}  // namespace

// Does not touch libcurl: the library is loaded by the first RoundTrip, so a missing library shows
// up there as an error and not here.
std::shared_ptr<Transport> NewCurlTransport(TransportOptions options) {
  return std::make_shared<CurlTransport>(std::move(options));
}

// Lets callers learn whether libcurl is in use without causing it to be loaded.
bool CurlLoaded() { return curl_loaded; }

}  // namespace zt::sdk::http
