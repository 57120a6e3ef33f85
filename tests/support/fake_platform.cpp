/*
 * Runs an HTTP and an HTTPS server in this process that record each request and answer from a
 * table of routes, and adds fake token services on top. Both servers use the handler set up in
 * Serve: it rebuilds the request as sent, stores it, looks up a route and writes the reply that
 * the route returns. Server threads and the test thread share the routes, the requests and the
 * stop flag under one mutex, while issued tokens have a mutex of their own. Route handlers run
 * with the platform's mutex released, so they may call back into the platform.
 */
#include "support/fake_platform.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <tuple>

namespace zt::testing {
namespace {

// The raw Content-Type travels under this name while httplib reads the body, so that
// it keeps form and multipart bodies byte for byte instead of parsing them.
constexpr const char* kStashedContentType = "X-Fake-Platform-Content-Type";

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // The unsigned char parameters matter, since tolower is undefined for most negative
           // values, which a plain char can hold.
           return std::tolower(x) == std::tolower(y);
         });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits a query or form body in order, keeping repeated keys: "a=1&b&c=x=y" gives (a, 1), (b,
// empty) and (c, x=y), as only the first equals sign separates. Empty parts between ampersands are
// dropped. Splitting comes before decoding, so an encoded & or = inside a value stays part of it.
std::vector<std::pair<std::string, std::string>> SplitPairs(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    if (!part.empty()) {
      size_t equals = part.find('=');
      if (equals == std::string::npos) {
        pairs.emplace_back(DecodeQueryComponent(part), "");
      } else {
        pairs.emplace_back(DecodeQueryComponent(part.substr(0, equals)),
                           DecodeQueryComponent(part.substr(equals + 1)));
      }
    }
    start = end + 1;
  }
  return pairs;
}

// Cuts at the last colon, except for a bracketed IPv6 address, whose own colons must stay:
// "localhost:8080" gives "localhost" and "[::1]:443" gives "[::1]".
std::string HostWithoutPort(const std::string& host) {
  if (!host.empty() && host.front() == '[') {
    size_t close = host.find(']');
    return close == std::string::npos ? host : host.substr(0, close + 1);
  }
  size_t colon = host.rfind(':');
  return colon == std::string::npos ? host : host.substr(0, colon);
}

std::string JsonEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// Turns plus signs into spaces and %XX into one byte, so "a%2Bb+c" gives "a+b c". A percent sign
// without two hex digits after it is kept as it stands instead of failing.
std::string DecodeQueryComponent(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() + 0 && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Returns the first match. An empty result can mean a missing header or an empty one; HasHeader
// tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoringCase(key, name)) return value;
  }
  return "";
}

std::vector<std::string> RecordedRequest::HeaderValues(const std::string& name) const {
  std::vector<std::string> values;
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoringCase(key, name)) values.push_back(value);
  }
  return values;
}

bool RecordedRequest::HasHeader(const std::string& name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& entry) { return EqualsIgnoringCase(entry.first, name); });
}

std::string RecordedRequest::Query(const std::string& key) const {
  for (const auto& [name, value] : SplitPairs(query)) {
    if (name == key) return value;
  }
  return "";
}

std::vector<std::pair<std::string, std::string>> RecordedRequest::FormFields() const {
  return SplitPairs(body);
}

std::string RecordedRequest::FormField(const std::string& key) const {
  for (const auto& [name, value] : FormFields()) {
    if (name == key) return value;
  }
  return "";
}

FakePlatform::FakePlatform(FakePlatformOptions options) : bind_address_(options.bind_address) {
  CertificateOptions names;
  names.names = options.certificate_names;
  certificate_ = options.self_signed ? TestCa::SelfSigned(names) : TestCa::Shared().Issue(names);
  http_ = std::make_unique<httplib::Server>();
  https_ = std::make_unique<httplib::SSLServer>(certificate_->certificate(), certificate_->key());
  if (!https_->is_valid()) throw std::runtime_error("fake platform: TLS server set-up failed");
  Serve(*http_, "http");
  Serve(*https_, "https");
  // Each server gets a free port chosen by the system. Binding here and not in the threads means
  // the ports are known when the constructor returns and a failure can still be thrown.
  http_port_ = http_->bind_to_any_port(bind_address_);
  https_port_ = https_->bind_to_any_port(bind_address_);
  if (http_port_ <= 0 || https_port_ <= 0) throw std::runtime_error("fake platform: bind failed");
  // Both sockets already listen, so requests made before the threads accept just wait.
  http_thread_ = std::thread([this] { http_->listen_after_bind(); });
  https_thread_ = std::thread([this] { https_->listen_after_bind(); });
}

FakePlatform::~FakePlatform() {
  {
    // Set under the mutex so that a handler about to wait in WaitOrStop cannot check the flag
    // before the change and then miss the signal. Stalled replies must end here, as the shutdown
    // below waits for the server threads.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopping_signal_.notify_all();
  // stop() before the listener loop began would be lost; wait until it runs.
  while (!http_->is_running() && http_thread_.joinable()) std::this_thread::yield();
  while (!https_->is_running() && https_thread_.joinable()) std::this_thread::yield();
  http_->stop();
  https_->stop();
  if (http_thread_.joinable()) http_thread_.join();
  if (https_thread_.joinable()) https_thread_.join();
}

std::string FakePlatform::http_url() const {
  return "http://" + bind_address_ + ":" + std::to_string(http_port_);
}

std::string FakePlatform::https_url(const std::string& label) const {
  std::string host = label.empty() ? "localhost" : label + ".zt.localhost";
  return "https://" + host + ":" + std::to_string(https_port_);
}

void FakePlatform::Serve(httplib::Server& server, const std::string& scheme) {
  // One thread per open connection: kept-alive clients must not starve each other.
  server.new_task_queue = [] { return new httplib::ThreadPool(32); };
  // Replies leave in two writes (headers, body): with Nagle's algorithm and the client's
  // delayed acknowledgement each would wait about 40 ms.
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(100000);
  // An idle kept-alive connection holds a server thread, and stopping waits for it.
  server.set_keep_alive_timeout(2);
  server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
    // The request object is httplib's own, not const; only the read of its body differs.
    auto& mutable_request = const_cast<httplib::Request&>(request);
    auto found = mutable_request.headers.find("Content-Type");
    if (found != mutable_request.headers.end()) {
      mutable_request.headers.emplace(kStashedContentType, found->second);
      found->second = "application/octet-stream";
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Registered for each verb below and run on a server thread. The scheme is captured by value
  // because Serve's argument is gone by the time requests arrive.
  auto handle = [this, scheme](const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded;
    recorded.scheme = scheme;
    recorded.method = request.method;
    // A server must take the absolute form of the target too ("GET https://host/path"), which
    // some clients send even inside a CONNECT tunnel: the path and query are what follow the
    // authority.
    std::string target = request.target;
    if (target.starts_with("http://") || target.starts_with("https://")) {
      size_t path_start = target.find('/', target.find("//") + 2);
      target = path_start == std::string::npos ? "/" : target.substr(path_start);
    }
    size_t question = target.find('?');
    // Path and query are stored still percent-encoded; route matching uses the raw path, and Query
    // decodes on access.
    recorded.path = target.substr(0, question);
    if (question != std::string::npos) recorded.query = target.substr(question + 1);
    recorded.host = HostWithoutPort(request.get_header_value("Host"));
    std::string stashed = request.get_header_value(kStashedContentType);
    // Puts the original Content-Type back in its place and leaves out the stash and the four
    // address entries, which httplib adds itself.
    for (const auto& [name, value] : request.headers) {
      if (EqualsIgnoringCase(name, kStashedContentType)) continue;
      if (EqualsIgnoringCase(name, "Content-Type")) {
        recorded.headers.emplace_back(name, stashed);
      } else if (!EqualsIgnoringCase(name, "REMOTE_ADDR") &&
                 !EqualsIgnoringCase(name, "REMOTE_PORT") &&
                 !EqualsIgnoringCase(name, "LOCAL_ADDR") &&
                 !EqualsIgnoringCase(name, "LOCAL_PORT")) {
        recorded.headers.emplace_back(name, value);
      }
    }
    recorded.body = request.body;
    recorded.remote_port = request.remote_port;
    {
      std::lock_guard lock(mutex_);
      // Recorded before the route is looked up, so a waiting test sees the request even when its
      // reply is delayed or no route matches.
      requests_.push_back(recorded);
    }
    arrival_signal_.notify_all();

    FakeResponse answer;
    if (auto handler = FindHandler(recorded)) {
      answer = (*handler)(recorded);
    } else {
      answer =
          FakeResponse(404, R"({"error":"no fake route","method":")" + JsonEscape(recorded.method) +
                                R"(","path":")" + JsonEscape(recorded.path) + "\"}");
    }
    // When the platform is destroyed during the delay, the reply is dropped for a bare 503 so that
    // the server thread can end.
    if (answer.delay.count() > 0 && !WaitOrStop(answer.delay)) {
      response.status = 503;
      return;
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    if (answer.declared_length) {
      // httplib calls the provider after this handler has returned, so the body lives in a shared
      // pointer that the lambda keeps alive. A body "abc" with a declared length of 10 sends three
      // bytes and then breaks off.
      auto body = std::make_shared<std::string>(answer.body);
      response.set_content_provider(
          *answer.declared_length, answer.content_type,
          [body](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset < body->size()) sink.write(body->data() + offset, body->size() - offset);
            return false;  // fewer bytes than declared: httplib drops the connection
          });
    } else if (answer.chunked) {
      auto body = std::make_shared<std::string>(std::move(answer.body));
      response.set_chunked_content_provider(
          answer.content_type, [body](size_t offset, httplib::DataSink& sink) {
            if (offset >= body->size()) {
              sink.done();
              return true;
            }
            // offset is what has been sent so far, and each call sends at most 1 MiB: a body of
            // 2.5 MiB goes out in three calls.
            size_t piece = std::min<size_t>(body->size() - offset, 1 << 20);
            return sink.write(body->data() + offset, piece);
          });
    } else if (!answer.content_type.empty()) {
      response.set_content(answer.body, answer.content_type);
    } else {
      response.body = answer.body;
    }
  };
  // httplib passes HEAD requests to the Get handlers too; FindHandler then lets GET routes answer
  // them.
  server.Get(".*", handle);
  server.Post(".*", handle);
  server.Put(".*", handle);
  server.Patch(".*", handle);
  server.Delete(".*", handle);
  server.Options(".*", handle);
}

bool FakePlatform::WaitOrStop(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  // wait_for returns the flag's value, so the result is true after the full delay and false if the
  // platform began to stop, also when it had done so before the call.
  return !stopping_signal_.wait_for(lock, delay, [this] { return stopping_; });
}

std::optional<FakeHandler> FakePlatform::FindHandler(const RecordedRequest& request) const {
  std::lock_guard lock(mutex_);
  const RouteEntry* best = nullptr;
  // Rank: host-specific beats any host; exact beats prefix; longer prefix beats shorter.
  auto rank = [](const RouteEntry& entry) {
    bool prefix = !entry.path.empty() && entry.path.back() == '*';
    return std::make_tuple(!entry.host.empty(), !prefix, entry.path.size());
  };
  for (const auto& entry : routes_) {
    if (entry.method != request.method && !(request.method == "HEAD" && entry.method == "GET")) {
      continue;
    }
    if (!entry.host.empty() && !EqualsIgnoringCase(entry.host, request.host)) continue;
    bool prefix = !entry.path.empty() && entry.path.back() == '*';
    bool matches = prefix ? request.path.compare(0, entry.path.size() - 1, entry.path, 0,
                                                 entry.path.size() - 1) == 0 &&
                                request.path.size() >= entry.path.size() - 1
                          : request.path == entry.path;
    if (!matches) continue;
    // The strict comparison keeps the route added first when two rank the same, such as a GET and
    // a HEAD route for one path when HEAD is asked.
    if (best == nullptr || rank(entry) > rank(*best)) best = &entry;
  }
  if (best == nullptr) return std::nullopt;
  return best->handler;
}

void FakePlatform::RouteForHost(const std::string& host, const std::string& method,
                                const std::string& path, FakeHandler handler) {
  std::lock_guard lock(mutex_);
  // There is one entry per host, method and path: routing the same triple again swaps its handler
  // in place, so a test can change a reply midway.
  for (auto& entry : routes_) {
    if (entry.host == host && entry.method == method && entry.path == path) {
      entry.handler = std::move(handler);
      return;
    }
  }
  routes_.push_back(RouteEntry{host, method, path, std::move(handler)});
}

void FakePlatform::RouteForHost(const std::string& host, const std::string& method,
                                const std::string& path, FakeResponse response) {
  RouteForHost(host, method, path,
               FakeHandler([response](const RecordedRequest&) { return response; }));
}

void FakePlatform::Route(const std::string& method, const std::string& path,
                         FakeResponse response) {
  // An empty host matches requests for any host.
  RouteForHost("", method, path, std::move(response));
}

void FakePlatform::Route(const std::string& method, const std::string& path, FakeHandler handler) {
  RouteForHost("", method, path, std::move(handler));
}

void FakePlatform::ClearRoutes() {
  std::lock_guard lock(mutex_);
  routes_.clear();
}

std::vector<RecordedRequest> FakePlatform::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> FakePlatform::RequestsTo(const std::string& method,
                                                      const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> found;
  for (const auto& request : requests_) {
    if (request.method == method && request.path == path) found.push_back(request);
  }
  return found;
}

RecordedRequest FakePlatform::LastRequest() const {
  std::lock_guard lock(mutex_);
  return requests_.empty() ? RecordedRequest{} : requests_.back();
}

size_t FakePlatform::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

size_t FakePlatform::WaitForRequestCount(size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  // Returns at once if the count is already reached. On timeout the smaller number is returned, so
  // callers must check the result.
  arrival_signal_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
  return requests_.size();
}

void FakePlatform::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace zt::testing

// ---------------------------------------------------------------------------------------
// The fake identity service and UAA.

namespace zt::testing {
namespace {

// Base64 with the URL alphabet and no padding, as JSON web tokens use it. Three bytes fill four
// characters; one byte left over makes two characters and two bytes make three, so "a" (0x61)
// becomes "YQ".
std::string Base64Url(const std::string& bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  size_t i = 0;
  while (i + 2 < bytes.size()) {
    unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(value >> shift) & 63];
    i += 3;
  }
  if (i + 1 == bytes.size()) {
    unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    out += kAlphabet[(value >> 18) & 63];
    out += kAlphabet[(value >> 12) & 63];
  } else if (i + 2 == bytes.size()) {
    unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += kAlphabet[(value >> 18) & 63];
    out += kAlphabet[(value >> 12) & 63];
    out += kAlphabet[(value >> 6) & 63];
  }
  return out;
}

std::string Quoted(const std::string& text) { return "\"" + JsonEscape(text) + "\""; }

long long Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

FakeResponse IamError(int status, const std::string& code, const std::string& message) {
  return FakeResponse(
      status, R"({"errorCode":)" + Quoted(code) + R"(,"errorMessage":)" + Quoted(message) + "}");
}

FakeResponse UaaError(int status, const std::string& code, const std::string& description) {
  return FakeResponse(status, R"({"error":)" + Quoted(code) + R"(,"error_description":)" +
                                  Quoted(description) + "}");
}

// Decodes the user:password text of a Basic header and accepts both base64 alphabets. Decoding
// stops at the first other character, which includes the padding. A header of another scheme, or
// none, gives an empty string, which matches neither pair that the token services expect.
std::string BasicCredentials(const std::string& header) {
  if (header.rfind("Basic ", 0) != 0) return "";
  std::string encoded = header.substr(6);
  std::string out;
  int bits = 0;
  unsigned value = 0;
  for (char c : encoded) {
    int digit;
    if (c >= 'A' && c <= 'Z')
      digit = c - 'A';
    else if (c >= 'a' && c <= 'z')
      digit = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      digit = c - '0' + 52;
    else if (c == '+' || c == '-')
      digit = 62;
    else if (c == '/' || c == '_')
      digit = 63;
    else
      break;
    value = (value << 6) | static_cast<unsigned>(digit);
    bits += 6;
    // bits counts the bits not yet written out, and eight or more yield a byte: two digits give 12
    // bits, so one byte leaves and 4 bits stay for the next. Older high bits remain in value, but
    // the mask keeps them out of the byte.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xff);
    }
  }
  return out;
}

}  // namespace

// Refresh tokens and identity tokens the fakes handed out, shared by both services.
struct IssuedTokens {
  // Guards the counter and the three containers, which handlers on several server threads use.
  std::mutex mutex;
  // One counter for both services keeps refresh tokens distinct: an identity login that hands out
  // uaa-refresh-1 is followed by uaa-refresh-2 from the UAA.
  int counter = 0;
  std::map<std::string, std::string> iam_refresh_accounts;  // refresh token -> account
  std::set<std::string> uaa_refresh;
  std::set<std::string> iam_access;
};

// Joins header, claims and signature with dots. The last part encodes a fixed text and is no
// signature over the claims, so the token suits clients that read the claims without verifying it.
// Equal claims give an equal token.
std::string MintToken(const std::string& claims_json) {
  return Base64Url(R"({"alg":"RS256","typ":"JWT","kid":"zt-test"})") + "." +
         Base64Url(claims_json) + "." + Base64Url("zt-test-signature");
}

void FakePlatform::ServeIdentityTokens(FakeIdentity identity) {
  // Whichever service is set up first creates the store and the other joins it, so the order of
  // the two calls does not matter. ClearRoutes leaves it alone, so earlier tokens stay valid when
  // the services are routed again.
  if (!issued_) issued_ = std::make_shared<IssuedTokens>();
  auto issued = issued_;
  Route("POST", "/identity/token", [identity, issued](const RecordedRequest& request) {
    if (BasicCredentials(request.Header("Authorization")) != "zt:vq") {
      return IamError(400, "ZTNIM0109E", "Provided client credentials are invalid");
    }
    std::string grant = request.FormField("grant_type");
    std::string account = identity.account_id;
    if (grant == "password") {
      if (request.FormField("username") != identity.username ||
          request.FormField("password") != identity.password) {
        return IamError(400, "ZTNIM0602E", "Provided user not found or active");
      }
    } else if (grant == "urn:qelt:params:oauth:grant-type:apikey") {
      if (request.FormField("apikey") != identity.api_key) {
        return IamError(400, "ZTNIM0415E", "Provided API key could not be found");
      }
    } else if (grant == "urn:qelt:params:oauth:grant-type:passcode") {
      if (request.FormField("passcode") != identity.passcode) {
        return IamError(400, "ZTNIM0438E", "Provided passcode is invalid");
      }
    } else if (grant == "refresh_token") {
      // This lock ends with the branch; the mutex is taken again below and must be free by then,
      // as it is not recursive.
      std::lock_guard lock(issued->mutex);
      auto found = issued->iam_refresh_accounts.find(request.FormField("refresh_token"));
      if (found == issued->iam_refresh_accounts.end()) {
        return IamError(400, "ZTNIM0407E", "Provided refresh token is invalid");
      }
      // A bss_account field switches the account; without it the account remembered for the
      // refresh token is kept. The new refresh token is stored with the result, so later refreshes
      // stay in the switched account.
      account = request.FormField("bss_account").empty() ? found->second
                                                         : request.FormField("bss_account");
    } else {
      return IamError(400, "ZTNIM0103E", "Unsupported grant type");
    }
    // One reading of the clock serves both tokens and the reply, so their exp claims equal
    // expiration: at 1000 with expires_in 60, each is 1060.
    long long now = Now();
    std::string iam_token = MintToken(
        R"({"iam_id":)" + Quoted(identity.iam_id) + R"(,"email":)" + Quoted(identity.email) +
        R"(,"account":{"bss":)" + Quoted(account) + R"(,"uvd":)" + Quoted(identity.uvd_account_id) +
        R"(},"iat":)" + std::to_string(now) + R"(,"exp":)" +
        std::to_string(now + identity.expires_in) + "}");
    std::string uaa_token =
        MintToken(R"({"user_name":)" + Quoted(identity.username) + R"(,"email":)" +
                  Quoted(identity.email) + R"(,"user_id":)" + Quoted(identity.user_id) +
                  R"(,"exp":)" + std::to_string(now + identity.expires_in) + "}");
    std::string refresh;
    std::string uaa_refresh;
    {
      std::lock_guard lock(issued->mutex);
      int n = ++issued->counter;
      refresh = "iam-refresh-" + std::to_string(n);
      uaa_refresh = "uaa-refresh-" + std::to_string(n);
      // Older refresh tokens are not removed, so each can be used repeatedly.
      issued->iam_refresh_accounts[refresh] = account;
      issued->uaa_refresh.insert(uaa_refresh);
      // Remembered so that the UAA can accept this token for its iam_token grant.
      issued->iam_access.insert(iam_token);
    }
    return FakeResponse(200, R"({"access_token":)" + Quoted(iam_token) + R"(,"refresh_token":)" +
                                 Quoted(refresh) + R"(,"uaa_token":)" + Quoted(uaa_token) +
                                 R"(,"uaa_refresh_token":)" + Quoted(uaa_refresh) +
                                 R"(,"token_type":"Bearer","expires_in":)" +
                                 std::to_string(identity.expires_in) + R"(,"expiration":)" +
                                 std::to_string(now + identity.expires_in) + "}");
  });
}

void FakePlatform::ServeUaaTokens(FakeIdentity identity) {
  if (!issued_) issued_ = std::make_shared<IssuedTokens>();
  auto issued = issued_;
  Route("POST", "/oauth/token", [identity, issued](const RecordedRequest& request) {
    if (BasicCredentials(request.Header("Authorization")) != "cf:") {
      return UaaError(401, "unauthorized", "Bad credentials");
    }
    std::string grant = request.FormField("grant_type");
    if (grant == "password") {
      // The password grant accepts the account's own password, the user name apikey with the API
      // key, or a passcode. The test for an empty passcode keeps a request without the field from
      // matching an identity that has none.
      bool by_password = request.FormField("username") == identity.username &&
                         request.FormField("password") == identity.password;
      bool by_key = request.FormField("username") == "apikey" &&
                    request.FormField("password") == identity.api_key;
      bool by_passcode = !request.FormField("passcode").empty() &&
                         request.FormField("passcode") == identity.passcode;
      if (!by_password && !by_key && !by_passcode) {
        return UaaError(401, "unauthorized", "Bad credentials");
      }
    } else if (grant == "iam_token") {
      std::lock_guard lock(issued->mutex);
      if (issued->iam_access.count(request.FormField("iam_token")) == 0) {
        return UaaError(401, "invalid-token", "The IAM token is not valid");
      }
    } else if (grant == "refresh_token") {
      std::lock_guard lock(issued->mutex);
      if (issued->uaa_refresh.count(request.FormField("refresh_token")) == 0) {
        return UaaError(401, "invalid-token", "Invalid refresh token (expired)");
      }
    } else {
      return UaaError(400, "unsupported_grant_type", "Unsupported grant type");
    }
    long long now = Now();
    std::string token =
        MintToken(R"({"user_name":)" + Quoted(identity.username) + R"(,"email":)" +
                  Quoted(identity.email) + R"(,"user_id":)" + Quoted(identity.user_id) +
                  R"(,"exp":)" + std::to_string(now + identity.expires_in) + "}");
    std::string refresh;
    {
      std::lock_guard lock(issued->mutex);
      refresh = "uaa-refresh-" + std::to_string(++issued->counter);
      issued->uaa_refresh.insert(refresh);
    }
    return FakeResponse(200, R"({"access_token":)" + Quoted(token) +
                                 R"(,"token_type":"bearer","refresh_token":)" + Quoted(refresh) +
                                 R"(,"expires_in":)" + std::to_string(identity.expires_in) +
                                 R"(,"scope":"cloud_controller.read","jti":"j1"})");
  });
  // Only the presence of an Authorization header is checked, and no issued token is withdrawn.
  Route("POST", "/oauth/token/disconnect", [](const RecordedRequest& request) {
    if (request.Header("Authorization").empty()) {
      return UaaError(401, "unauthorized", "Full authentication is required");
    }
    return FakeResponse(200, "{}");
  });
}

}  // namespace zt::testing
