// The fake platform of the end-to-end tests: an HTTP and an HTTPS server on 127.0.0.1
// (ephemeral ports) that answer the routes a test registers and record every request.
//
//   FakePlatform platform;                       // both servers run until it is destroyed
//   platform.Route("GET", "/v2/info", {200, R"({"api_version":"2.75.0"})"});
//   platform.Route("GET", "/v2/apps", [](const RecordedRequest& request) {
//     return FakeResponse{200, request.Query("page") == "2" ? page2 : page1};
//   });
//   runner.SetEnv("SSL_CERT_FILE", platform.ca_file());   // trust the test CA
//   ... zt api platform.https_url("api") ...              // https://api.zt.localhost:PORT
//   auto requests = platform.RequestsTo("GET", "/v2/info");
//   EXPECT_EQ(requests[0].Header("Authorization"), "bearer token");
//
// Names under "localhost" resolve to 127.0.0.1 inside libcurl itself, so derived
// service hosts (iam.zt.localhost, console.zt.localhost) reach the same servers; the
// certificate covers localhost, *.zt.localhost, 127.0.0.1 and *.cloud.zantrel.com.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/test_ca.h"

namespace httplib {
class Server;
class SSLServer;
}  // namespace httplib

namespace zt::testing {

struct RecordedRequest {
  std::string scheme;  // "http" or "https"
  std::string method;
  std::string path;   // raw, as on the request line, without the query
  std::string query;  // raw, without "?"; empty when there was none
  std::string host;   // the Host header without the port
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent, sorted by name
  std::string body;                                          // raw bytes
  int remote_port = 0;  // the client's port: equal ports mean one kept-alive connection

  // First value of a header (names compared without regard to case), "" when absent.
  std::string Header(const std::string& name) const;
  std::vector<std::string> HeaderValues(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
  // First value of a query parameter, decoded ("+" is a space), "" when absent.
  std::string Query(const std::string& key) const;
  // Form fields of a URL-encoded body, decoded, in body order.
  std::vector<std::pair<std::string, std::string>> FormFields() const;
  std::string FormField(const std::string& key) const;
};

struct FakeResponse {
  FakeResponse() = default;
  FakeResponse(int status, std::string body) : status(status), body(std::move(body)) {}
  FakeResponse(int status, std::string body, std::string content_type)
      : status(status), body(std::move(body)), content_type(std::move(content_type)) {}

  int status = 200;
  std::string body;
  // Sent when not empty; a body without a content type goes out without the header.
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  // Waited before answering (cut short when the platform stops).
  std::chrono::milliseconds delay{0};
  // Declares this Content-Length, sends only the body and closes: a truncated reply.
  std::optional<size_t> declared_length;
  // Sends the body in chunks, with no length declared.
  bool chunked = false;

  FakeResponse& Header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
  }
};

using FakeHandler = std::function<FakeResponse(const RecordedRequest&)>;

// Who the fake identity service and UAA take the user for, and the credentials they
// accept. Tokens come in the signed-token shape (three base64url parts) with the claims
// the configuration reads: "iam_id", "email", "account" {"bss", "uvd"} in identity
// tokens; "user_name", "email", "user_id" in UAA tokens.
struct FakeIdentity {
  std::string username = "user@example.com";
  std::string password = "secret-password";
  std::string api_key = "my-api-key";
  std::string passcode = "one-time-code";
  std::string iam_id = "iam-user-1";
  std::string email = "user@example.com";
  std::string account_id = "account-1";  // "bss" of the first login
  std::string uvd_account_id;            // "uvd"
  std::string user_id = "uaa-user-1";
  int expires_in = 3600;
};

// "<header>.<claims>.<signature>", each part base64url without padding; the signature
// is made-up bytes (nothing here checks it).
std::string MintToken(const std::string& claims_json);

struct FakePlatformOptions {
  // Names of the HTTPS server's certificate; the built-in hosts of zt under
  // cloud.zantrel.com are reached through a ConnectRelay (support/connect_relay.h).
  std::vector<std::string> certificate_names = {"localhost", "*.zt.localhost", "127.0.0.1",
                                                "*.cloud.zantrel.com"};
  // Serve a self-signed certificate instead of one from the shared test CA.
  bool self_signed = false;
  // The address both servers listen on (another local address than loopback lets a
  // test reach them through a proxy, which is never used for loopback).
  std::string bind_address = "127.0.0.1";
};

class FakePlatform {
 public:
  explicit FakePlatform(FakePlatformOptions options = {});
  ~FakePlatform();
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  int http_port() const { return http_port_; }
  int https_port() const { return https_port_; }
  // "http://127.0.0.1:PORT" (the bind address).
  std::string http_url() const;
  // "https://localhost:PORT"; with a label, "https://LABEL.zt.localhost:PORT".
  std::string https_url(const std::string& label = "") const;
  // PEM file of the authority that signed the HTTPS certificate (SSL_CERT_FILE).
  std::string ca_file() const { return TestCa::Shared().ca_file(); }

  // Registers the answer for a method and path (the path without query); a path that
  // ends in "*" matches every path with that beginning. A later route for the same
  // method and path replaces the earlier one. Exact paths win over prefixes, longer
  // prefixes over shorter ones, and routes for a host over routes for any host.
  void Route(const std::string& method, const std::string& path, FakeResponse response);
  void Route(const std::string& method, const std::string& path, FakeHandler handler);
  // The same, only for requests whose Host (without port) is `host`.
  void RouteForHost(const std::string& host, const std::string& method, const std::string& path,
                    FakeHandler handler);
  void RouteForHost(const std::string& host, const std::string& method, const std::string& path,
                    FakeResponse response);
  void ClearRoutes();

  // The identity token endpoint (POST /identity/token): client "zt"/"vq" by HTTP Basic,
  // the grants password, API key, passcode and refresh token (issued refresh tokens only;
  // with "bss_account" the new token names that account). Refused credentials get 400
  // with {"errorCode": ...}; an unknown refresh token gets "ZTNIM0407E".
  void ServeIdentityTokens(FakeIdentity identity = {});
  // UAA (POST /oauth/token and /oauth/token/disconnect): client "cf" with an empty
  // secret, the password grant (user name and password, "apikey" and the key, or a
  // passcode), "iam_token" (an identity token this fake issued) and "refresh_token".
  // Refused credentials get 401 {"error":"unauthorized"}, an unknown refresh token
  // {"error":"invalid-token"}.
  void ServeUaaTokens(FakeIdentity identity = {});

  // Every request received so far, in arrival order (unmatched ones too: they get 404
  // with a JSON body naming the request).
  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> RequestsTo(const std::string& method, const std::string& path) const;
  // The last request, or an empty record when none arrived.
  RecordedRequest LastRequest() const;
  size_t RequestCount() const;
  // Waits until `count` requests have arrived or `limit` has passed; returns how many
  // arrived. A client that gives up on a slow reply may do so before a loaded server
  // thread has read its request.
  size_t WaitForRequestCount(size_t count,
                             std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
  void ClearRequests();

 private:
  struct RouteEntry {
    std::string host;
    std::string method;
    std::string path;
    FakeHandler handler;
  };
  void Serve(httplib::Server& server, const std::string& scheme);
  std::optional<FakeHandler> FindHandler(const RecordedRequest& request) const;
  bool WaitOrStop(std::chrono::milliseconds delay);

  std::string bind_address_;
  std::unique_ptr<TestCertificate> certificate_;
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<httplib::SSLServer> https_;
  int http_port_ = 0;
  int https_port_ = 0;
  std::thread http_thread_;
  std::thread https_thread_;

  mutable std::mutex mutex_;
  std::condition_variable stopping_signal_;
  mutable std::condition_variable arrival_signal_;
  bool stopping_ = false;
  std::vector<RouteEntry> routes_;
  std::vector<RecordedRequest> requests_;
  std::shared_ptr<struct IssuedTokens> issued_;
};

// Percent-decoding of a query or form component ("+" is a space).
std::string DecodeQueryComponent(const std::string& text);

}  // namespace zt::testing
