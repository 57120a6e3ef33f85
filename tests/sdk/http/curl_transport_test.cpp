/*
 * Runs the libcurl transport against local servers to pin down what goes over the wire, how bodies
 * are streamed and how failures are named. Requests pass through Client, which returns a response
 * whose body is read separately; a failure can therefore surface either from Do or later from the
 * read. FakePlatform records requests and plays scripted replies, while SilentServer stands for a
 * peer that stops talking. Certificate tests build their own TransportOptions with a fixed
 * environment, and time-out tests use limits of 300 ms to stay short.
 */
#include "sdk/http/curl_transport.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "sdk/http/client.h"
#include "sdk/http/http_fixture.h"
#include "support/fake_platform.h"
#include "support/refusing_port.h"

namespace zt::sdk::http {
namespace {

using testing::Get;
using testing::TrustingClient;
using testing::TrustingOptions;
using zt::testing::FakePlatform;
using zt::testing::FakePlatformOptions;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

// Turns a read error into text in angle brackets, so a failed comparison shows the message and no
// caller has to check the read separately.
std::string BodyOf(Response& response) {
  auto body = ReadAll(*response.body);
  return body ? *body : "<" + body.error().message() + ">";
}

// libcurl adds headers such as Accept by itself, so the transport has to suppress them. The query
// must also arrive in its given order, b before a, and response headers are found whatever their
// case.
TEST(CurlTransport, SendsOnlyTheRequestsOwnHeadersOverHttps) {
  FakePlatform platform;
  platform.Route("GET", "/v2/info", FakeResponse(200, R"({"ok":true})").Header("X-Answer", "42"));
  Request request = Get(platform.https_url("api") + "/v2/info?b=2&a=1");
  request.header.Add("x-custom-id", "7");
  auto response = TrustingClient()->Do(request);
  ASSERT_TRUE(response) << response.error().message();
  EXPECT_EQ(response->status_code, 200);
  EXPECT_EQ(response->status, "200 OK");
  EXPECT_EQ(response->header.Get("x-answer"), "42");
  EXPECT_EQ(BodyOf(*response), R"({"ok":true})");

  RecordedRequest sent = platform.LastRequest();
  EXPECT_EQ(sent.scheme, "https");
  EXPECT_EQ(sent.host, "api.zt.localhost");
  EXPECT_EQ(sent.path, "/v2/info");
  EXPECT_EQ(sent.query, "b=2&a=1");
  EXPECT_EQ(sent.Header("X-Custom-Id"), "7");
  for (const char* absent :
       {"Accept", "Expect", "User-Agent", "Content-Type", "Accept-Encoding", "Content-Length"}) {
    EXPECT_FALSE(sent.HasHeader(absent)) << absent;
  }
}

TEST(CurlTransport, SendsBodiesWithTheirExactLength) {
  FakePlatform platform;
  platform.Route("PUT", "/thing", FakeResponse(204, ""));
  platform.Route("POST", "/empty", FakeResponse(200, "{}"));
  platform.Route("DELETE", "/thing", FakeResponse(200, "{}"));
  auto client = TrustingClient();

  Request put = Get(platform.http_url() + "/thing");
  put.method = "PUT";
  // The explicit length keeps the NUL and the b after it; a length taken as for a C string would
  // send 1 byte instead of 3.
  put.body = std::string("a\0b", 3);
  auto answer = client->Do(put);
  ASSERT_TRUE(answer) << answer.error().message();
  EXPECT_EQ(answer->status_code, 204);
  EXPECT_EQ(BodyOf(*answer), "");
  EXPECT_EQ(platform.LastRequest().body, std::string("a\0b", 3));
  EXPECT_EQ(platform.LastRequest().Header("Content-Length"), "3");
  // libcurl labels posted data as a form unless told otherwise; a body without a declared type
  // must go out without one.
  EXPECT_FALSE(platform.LastRequest().HasHeader("Content-Type"));

  // A POST without a body still announces a length of 0, whereas the DELETE below, also without
  // one, sends no Content-Length.
  Request post = Get(platform.http_url() + "/empty");
  post.method = "POST";
  ASSERT_TRUE(client->Do(post));
  EXPECT_EQ(platform.LastRequest().Header("Content-Length"), "0");

  Request remove = Get(platform.http_url() + "/thing");
  remove.method = "DELETE";
  ASSERT_TRUE(client->Do(remove));
  EXPECT_EQ(platform.LastRequest().method, "DELETE");
  EXPECT_FALSE(platform.LastRequest().HasHeader("Content-Length"));
}

// The server sees the client's port, and an equal port means the same connection. Reading each
// body to its end matters here, because a connection can serve the next request once the previous
// reply is finished.
TEST(CurlTransport, ReusesOneConnectionForSequentialRequests) {
  FakePlatform platform;
  platform.Route("GET", "/ping", FakeResponse(200, "pong"));
  auto client = TrustingClient();
  for (const std::string& base : {platform.http_url(), platform.https_url()}) {
    for (int i = 0; i < 3; ++i) {
      auto response = client->Do(Get(base + "/ping"));
      ASSERT_TRUE(response) << response.error().message();
      EXPECT_EQ(BodyOf(*response), "pong");
    }
  }
  auto requests = platform.Requests();
  ASSERT_EQ(requests.size(), 6u);
  // Requests 0 to 2 went over http and 3 to 5 over https, so each pair compares the first and last
  // of one scheme.
  EXPECT_EQ(requests[0].remote_port, requests[2].remote_port);
  EXPECT_EQ(requests[3].remote_port, requests[5].remote_port);
}

TEST(CurlTransport, CarriesConcurrentRequestsOfOneClient) {
  FakePlatform platform;
  // The reply depends on the request, which lets a thread notice if it was given another thread's
  // answer.
  platform.Route("GET", "/echo", [](const RecordedRequest& request) {
    return FakeResponse(200, request.Query("n"));
  });
  auto client = TrustingClient();
  std::vector<std::thread> threads;
  std::atomic<int> good{0};
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        // Thread 3 in round 7 sends 307; with ten rounds per thread no two requests share a
        // number.
        std::string n = std::to_string(t * 100 + i);
        auto response = client->Do(Get(platform.https_url() + "/echo?n=" + n));
        if (response && BodyOf(*response) == n) ++good;
      }
    });
  }
  // Joining comes before the count is read and before the client and platform used by the threads
  // go out of scope.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(good, 80);
}

// The caller gets the bytes as sent, with Content-Encoding still in place to say what they are.
// Had the transport unpacked them, that header would be wrong.
TEST(CurlTransport, LeavesCompressedRepliesCompressed) {
  FakePlatform platform;
  // The length is given because the data contains NUL bytes, at which a plain C string would end.
  const std::string gzip_bytes("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8);
  platform.Route(
      "GET", "/z",
      FakeResponse(200, gzip_bytes, "application/json").Header("Content-Encoding", "gzip"));
  auto response = TrustingClient()->Do(Get(platform.http_url() + "/z"));
  ASSERT_TRUE(response);
  EXPECT_EQ(response->header.Get("Content-Encoding"), "gzip");
  EXPECT_EQ(BodyOf(*response), gzip_bytes);
}

// The headers are complete, so Do succeeds and even reports the promised length of 1000. The
// shortfall is known only when the stream ends, so the read has to report it; otherwise cut-off
// JSON would pass for a whole reply.
TEST(CurlTransport, ReportsATruncatedBodyWhenReadingIt) {
  FakePlatform platform;
  FakeResponse truncated(200, R"({"resources":[)");
  truncated.declared_length = 1000;
  platform.Route("GET", "/cut", truncated);
  auto response = TrustingClient()->Do(Get(platform.http_url() + "/cut"));
  ASSERT_TRUE(response) << response.error().message();
  EXPECT_EQ(response->content_length, 1000);
  auto body = ReadAll(*response->body);
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error().message(), "unexpected EOF");
}

// A long body comes whole and in order however its reader takes it: into its own buffer,
// appended to a text (straight from the transfer), or both by turns; and ReadUpTo stops just
// past its limit, on a truncated body too.
TEST(CurlTransport, GivesALongBodyWholeToEveryWayOfReadingIt) {
  FakePlatform platform;
  std::string long_body;
  // Counting numbers make the text differ from place to place, so a lost, repeated or swapped
  // piece shows up in the comparison.
  for (int i = 0; long_body.size() < 300000; ++i) long_body += std::to_string(i) + ",";
  platform.Route("GET", "/long", FakeResponse(200, long_body));
  FakeResponse truncated(200, long_body);
  // Ten bytes more are promised than sent, so the end of this body is an error.
  truncated.declared_length = static_cast<long long>(long_body.size()) + 10;
  platform.Route("GET", "/cut", truncated);
  auto client = TrustingClient();

  for (std::string url : {platform.http_url() + "/long", platform.https_url("api") + "/long"}) {
    SCOPED_TRACE(url);
    auto appended = client->Do(Get(url));
    ASSERT_TRUE(appended) << appended.error().message();
    std::string out;
    for (;;) {
      auto count = appended->body->ReadAppend(out, 1 << 20);
      ASSERT_TRUE(count) << count.error().message();
      // A count of 0 marks the end of the body; a smaller count than asked for does not.
      if (*count == 0) break;
    }
    EXPECT_EQ(out, long_body);

    auto mixed = client->Do(Get(url));
    ASSERT_TRUE(mixed);
    out.clear();
    // 777 bytes, against limits of 1000, 1002, 1004 and so on for the appending turns, keep the
    // two ways of reading from falling into step. Whatever one leaves unread the other must pick
    // up.
    char buffer[777];
    for (int turn = 0;; ++turn) {
      auto count = turn % 2 == 0 ? mixed->body->ReadAppend(out, 1000 + turn)
                                 : mixed->body->Read(buffer, sizeof buffer);
      ASSERT_TRUE(count) << count.error().message();
      if (*count == 0) break;
      // ReadAppend has already added its bytes to out; those from Read are still in the buffer.
      if (turn % 2 == 1) out.append(buffer, *count);
    }
    EXPECT_EQ(out, long_body);

    auto bounded = client->Do(Get(url));
    ASSERT_TRUE(bounded);
    auto read = ReadUpTo(*bounded->body, 100000, bounded->content_length);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_FALSE(read->complete);
    // One byte beyond the limit of 100000 is kept. It proves that the body goes on, which is why
    // complete is false.
    EXPECT_EQ(read->bytes, long_body.substr(0, 100001));
  }

  auto cut = client->Do(Get(platform.http_url() + "/cut"));
  ASSERT_TRUE(cut);
  // This limit, 1048576, lies above the body's roughly 300000 bytes, so reading reaches the early
  // end instead of stopping at the limit.
  auto read = ReadUpTo(*cut->body, 1 << 20, cut->content_length);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().message(), "unexpected EOF");
}

TEST(CurlTransport, DescribesFailedExchanges) {
  FakePlatform platform;
  // The two servers fail for different reasons: one has a certificate for another name, the other
  // a certificate no known authority signed. TrustingClient accepts the test authority, so the
  // first case comes down to the name alone.
  FakePlatform wrong_host(FakePlatformOptions{{"other.example"}, false});
  FakePlatform self_signed(FakePlatformOptions{{"localhost"}, true});
  zt::testing::RefusingPort refusing;
  const int closed = refusing.port();
  struct Case {
    std::string url;
    FailureKind kind;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:" + std::to_string(closed) + "/x", FailureKind::kDial,
       "Get \"http://127.0.0.1:" + std::to_string(closed) +
           "/x\": dial tcp 127.0.0.1:" + std::to_string(closed) + ": connect: connection refused"},
      {wrong_host.https_url() + "/x", FailureKind::kCertificateHostMismatch,
       "Get \"" + wrong_host.https_url() + "/x\": x509: certificate is not valid for localhost"},
      {self_signed.https_url() + "/x", FailureKind::kCertificateUnknownAuthority,
       "Get \"" + self_signed.https_url() + "/x\": x509: certificate signed by unknown authority"},
      {"ftp://127.0.0.1/x", FailureKind::kOther,
       "Get \"ftp://127.0.0.1/x\": unsupported protocol scheme \"ftp\""},
  };
  auto client = TrustingClient();
  for (const auto& c : cases) {
    auto response = client->Do(Get(c.url));
    ASSERT_FALSE(response) << c.url;
    EXPECT_EQ(response.error().message(), c.message);
    // Every row shares the broad kind kNetwork, even the unsupported scheme; FailureKindOf is what
    // tells them apart.
    EXPECT_EQ(response.error().kind(), ErrorKind::kNetwork);
    EXPECT_EQ(FailureKindOf(response.error()), c.kind) << c.url;
  }
}

TEST(CurlTransport, AcceptsAnyCertificateWhenVerificationIsOff) {
  FakePlatform wrong_host(FakePlatformOptions{{"other.example"}, false});
  FakePlatform self_signed(FakePlatformOptions{{"localhost"}, true});
  TransportOptions options;  // does not trust the test CA either
  // An empty fixed environment keeps certificate variables of the machine running the tests from
  // affecting the result.
  options.env = testing::FixedEnv({});
  options.insecure_skip_verify = true;
  Client client(NewCurlTransport(options));
  // Both certificates that are refused in DescribesFailedExchanges must pass here, the wrong name
  // as well as the unknown signer.
  for (auto* platform : {&wrong_host, &self_signed}) {
    platform->Route("GET", "/x", FakeResponse(200, "fine"));
    auto response = client.Do(Get(platform->https_url() + "/x"));
    ASSERT_TRUE(response) << response.error().message();
    EXPECT_EQ(BodyOf(*response), "fine");
  }
}

TEST(CurlTransport, TrustsAuthoritiesNamedBySslCertFileOrSslCertDir) {
  FakePlatform platform;
  platform.Route("GET", "/x", FakeResponse(200, "trusted"));
  const auto& ca = zt::testing::TestCa::Shared();
  // Each environment sets a single variable, so file and directory are proved separately and the
  // failure text can name the one in use.
  for (const auto& env : std::vector<std::map<std::string, std::string>>{
           {{"SSL_CERT_FILE", ca.ca_file()}}, {{"SSL_CERT_DIR", ca.ca_dir()}}}) {
    TransportOptions options;
    options.env = testing::FixedEnv(env);
    Client client(NewCurlTransport(options));
    auto response = client.Do(Get(platform.https_url() + "/x"));
    ASSERT_TRUE(response) << env.begin()->first << ": " << response.error().message();
    EXPECT_EQ(BodyOf(*response), "trusted");
  }
  // The counter-check: the same server is refused once neither variable is set, so the trust above
  // came from them.
  TransportOptions untrusting;
  untrusting.env = testing::FixedEnv({});
  auto refused = Client(NewCurlTransport(untrusting)).Do(Get(platform.https_url() + "/x"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(FailureKindOf(refused.error()), FailureKind::kCertificateUnknownAuthority);
}

// The TCP connection succeeds and then nothing is said, so the failure is a handshake time-out and
// not a dial error. No overall time-out is passed to Client.
TEST(CurlTransport, GivesUpOnAStalledTlsHandshake) {
  testing::SilentServer silent;
  TransportOptions options = TrustingOptions();
  options.tls_handshake_timeout = std::chrono::milliseconds(300);
  Client client(NewCurlTransport(options));
  auto response = client.Do(Get("https://127.0.0.1:" + std::to_string(silent.port()) + "/"));
  ASSERT_FALSE(response);
  EXPECT_EQ(FailureKindOf(response.error()), FailureKind::kTlsHandshakeTimeout);
  EXPECT_NE(response.error().message().find("net/http: TLS handshake timeout"), std::string::npos);
}

TEST(CurlTransport, EndsAnExchangeAtTheClientTimeOut) {
  FakePlatform platform;
  FakeResponse slow(200, "late");
  // The reply comes long after the client's 300 ms, so the deadline passes before any header
  // arrives, and the message says so.
  slow.delay = std::chrono::seconds(5);
  platform.Route("GET", "/slow", slow);
  Client client(NewCurlTransport(TrustingOptions()), std::chrono::milliseconds(300));
  auto response = client.Do(Get(platform.http_url() + "/slow"));
  ASSERT_FALSE(response);
  EXPECT_EQ(FailureKindOf(response.error()), FailureKind::kTimeout);
  EXPECT_EQ(response.error().message(),
            "Get \"" + platform.http_url() +
                "/slow\": context deadline exceeded (Client.Timeout exceeded while awaiting "
                "headers)");
}

// The place of the silence decides where the error appears. With an empty greeting no headers
// come, so Do cannot return a response; in the second row the headers and 3 of 10 promised bytes
// arrive, and reading the body can fail instead.
TEST(CurlTransport, EndsATransferThatStallsWithoutOverallTimeOut) {
  struct Row {
    const char* name;
    std::string greeting;  // what the server sends before it falls silent
    const char* error;
  };
  const Row rows[] = {
      {"BeforeTheHeaders", "", "net/http: timeout awaiting response headers (no data for 300ms)"},
      {"InTheBody", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
       "net/http: transfer stalled (no data for 300ms while reading body)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::SilentServer server(row.greeting);
    TransportOptions options = TrustingOptions();
    options.stall_timeout = std::chrono::milliseconds(300);
    Client client(NewCurlTransport(options));  // no overall time-out
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    auto response = client.Do(Get(url));
    // Error("") only fills the variable until the body has been read, and the branch below
    // replaces it.
    Error failure = response ? Error("") : response.error();
    if (response) {
      auto body = ReadAll(*response->body);
      ASSERT_FALSE(body);
      failure = body.error();
    }
    EXPECT_EQ(FailureKindOf(failure), FailureKind::kTimeout);
    EXPECT_NE(failure.message().find(row.error), std::string::npos) << failure.message();
  }
}

TEST(CurlTransport, NamesAResponseHeaderThatIsTooLarge) {
  FakePlatform platform;
  // 300 * 1024 is 307200 bytes, over both limits; the limit for a single line is the one expected
  // in the message.
  platform.Route("GET", "/one-line",
                 FakeResponse(200, "{}").Header("X-Big", std::string(300 * 1024, 'a')));
  FakeResponse many(200, "{}");
  // Each line of 50000 bytes is below the limit of 102400 for one line. Five make 250000, still
  // under 262144, and the sixth takes the total past it.
  for (int i = 0; i < 6; ++i) many.Header("X-Part-" + std::to_string(i), std::string(50000, 'b'));
  platform.Route("GET", "/many-lines", many);
  const std::pair<const char*, const char*> rows[] = {
      {"/one-line",
       "net/http: server response header too large (a header line longer than "
       "102400 bytes)"},
      {"/many-lines", "net/http: server response headers exceeded 262144 bytes; aborted"},
  };
  for (const auto& [path, error] : rows) {
    SCOPED_TRACE(path);
    auto response = TrustingClient()->Do(Get(platform.http_url() + path));
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message(), "Get \"" + platform.http_url() + path + "\": " + error);
  }
}

}  // namespace
}  // namespace zt::sdk::http
