/*
 * Runs requests through the trace-logging transport and compares what it prints with what the
 * caller receives. Most tests send real HTTP to a fake platform on this machine; one replaces the
 * network with a canned transport to control the size of each read. A capturing printer collects
 * the entries: normally one for the request, then one for the response of the same round trip.
 * Tests of response bodies read the body to its end before they look at the entries, and check
 * that masking and cutting touch the trace but not the data passed on.
 */
#include "sdk/http/trace_transport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <regex>

#include "sdk/http/http_fixture.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"
#include "support/refusing_port.h"

namespace zt::sdk::http {
namespace {

using testing::Get;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using zt::testing::FakePlatform;
using zt::testing::FakeResponse;

// Keeps each printed text as one entry, with colour codes removed so that expectations can be
// written as plain text. The mutex guards the list on both sides, and entries() hands out a copy,
// so a test can go through it without holding the lock.
class CapturingPrinter : public trace::Printer {
 public:
  void Print(std::string_view text) override {
    std::lock_guard lock(mutex_);
    entries_.push_back(terminal::Decolorize(text));
  }
  std::vector<std::string> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};

// The order of the members matters: printer is initialized first because the initializer of client
// passes it on. Both share ownership, so the entries can still be read after the client has done
// its work.
struct Traced {
  std::shared_ptr<CapturingPrinter> printer = std::make_shared<CapturingPrinter>();
  Client client{NewTraceLoggingTransport(NewCurlTransport(testing::TrustingOptions()), printer)};
};

TEST(TraceTransport, WritesTheRequestAndTheResponseWithSecretsMasked) {
  FakePlatform platform;
  platform.Route("POST", "/identity/token",
                 FakeResponse(200, R"({"access_token":"eyJ.secret","expires_in":3600})"));
  Traced traced;
  Request request = Get(platform.https_url("iam") + "/identity/token?x=1");
  request.method = "POST";
  request.header.Set("Authorization", "Basic enQ6dnE=");
  request.header.Set("Content-Type", "application/x-www-form-urlencoded");
  request.body = "apikey=my-key&grant_type=urn%3Aqelt";
  auto response = traced.client.Do(request);
  ASSERT_TRUE(response) << response.error().message();
  // The caller still reads the whole body.
  EXPECT_EQ(*ReadAll(*response->body), R"({"access_token":"eyJ.secret","expires_in":3600})");

  auto entries = traced.printer->entries();
  ASSERT_EQ(entries.size(), 2u);
  // A bracketed timestamp such as [2024-01-31T08:05:09+01:00]; the zone may also be a plain Z.
  const std::string time = R"(\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)\])";
  // In this regex dialect [^]* matches any characters, line breaks included, where .* would stop
  // at the first line end. regex_match must cover the whole entry, so the pattern also proves that
  // the entry starts with an empty line and the heading.
  EXPECT_TRUE(std::regex_match(entries[0], std::regex("\nREQUEST: " + time + "\n[^]*")))
      << entries[0];
  std::string host = "iam.zt.localhost:" + std::to_string(platform.https_port());
  EXPECT_THAT(entries[0], HasSubstr("POST /identity/token?x=1 HTTP/1.1\r\n"
                                    "Host: " +
                                    host +
                                    "\r\n"
                                    // The mask takes the carriage return with it.
                                    "Authorization: [PRIVATE DATA HIDDEN]\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\n"
                                    "\r\n"
                                    "apikey=[PRIVATE DATA HIDDEN]&grant_type=urn%3Aqelt\n"));
  EXPECT_TRUE(
      std::regex_match(entries[1], std::regex("\nRESPONSE: " + time + " Elapsed: \\d+ms\n[^]*")))
      << entries[1];
  EXPECT_THAT(entries[1], HasSubstr("HTTP/1.1 200 OK\r\n"));
  // 47 is the length of the body as sent. The header is traced unchanged, although the masked body
  // printed below it has another length.
  EXPECT_THAT(entries[1], HasSubstr("Content-Length: 47\r\n"));
  EXPECT_THAT(entries[1], HasSubstr("\r\n\r\n{\"access_token\":\"[PRIVATE DATA HIDDEN]\","
                                    "\"expires_in\":3600}\n"));
}

TEST(TraceTransport, TracesTheBeginningOfALongBodyAndPassesItWhole) {
  FakePlatform platform;
  // The letter changes exactly at the cap, so a trace that ran even one byte too far would contain
  // "ab".
  const std::string body = std::string(kMaxTracedBodyBytes, 'a') + std::string(100'000, 'b');
  platform.Route("GET", "/long", FakeResponse(200, body, "text/plain"));
  Traced traced;
  auto response = traced.client.Do(Get(platform.http_url() + "/long"));
  ASSERT_TRUE(response) << response.error().message();
  EXPECT_EQ(*ReadAll(*response->body), body);
  auto entries = traced.printer->entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_THAT(entries[1], Not(HasSubstr("ab")));
  EXPECT_THAT(entries[1],
              HasSubstr("\r\n\r\n" + std::string(kMaxTracedBodyBytes, 'a') +
                        "\n[BODY LONGER THAN 4194304 BYTES: THE REST IS NOT TRACED]\n"));
}

// The cap falls inside a secret value: none of that value shows.
TEST(TraceTransport, HidesASecretThatTheCutFallsIn) {
  FakePlatform platform;
  // The text around the padding takes 8 + 14 = 22 bytes, so head ends 80 - 22 = 58 bytes before
  // the cap. The first 58 bytes of the secret therefore lie inside the traced part and the other
  // 942 beyond it.
  const std::string head =
      R"({"pad":")" + std::string(kMaxTracedBodyBytes - 80, 'a') + R"(","password":")";
  const std::string body = head + std::string(1000, 'S') + R"("})";
  platform.Route("GET", "/long", FakeResponse(200, body, "application/json"));
  Traced traced;
  auto response = traced.client.Do(Get(platform.http_url() + "/long"));
  ASSERT_TRUE(response) << response.error().message();
  EXPECT_EQ(*ReadAll(*response->body), body);
  auto entries = traced.printer->entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_THAT(entries[1], Not(HasSubstr("SSS")));
  // The closing quote and brace are expected in the trace although in the body they come after the
  // cap, so the masked value still reads as finished JSON.
  EXPECT_THAT(entries[1], HasSubstr(R"(","password":"[PRIVATE DATA HIDDEN]"})"
                                    "\n[BODY LONGER"));
}

// A body whose reads come in pieces of a given size.
class PiecesBody : public Body {
 public:
  PiecesBody(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}
  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    // The smallest of the caller's room, the piece size and the remaining text wins. A text of 10
    // bytes in pieces of 4 gives 4, 4, 2 and then 0, which marks the end of the body.
    const std::size_t count = std::min({size, piece_, text_.size() - at_});
    text_.copy(buffer, count, at_);
    at_ += count;
    return count;
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

// Answers each request with status 200 and a fresh body over its own copy of the text. Nothing is
// sent anywhere, so the URL of the request need not exist.
class PiecesTransport : public Transport {
 public:
  PiecesTransport(std::string body, std::size_t piece) : body_(std::move(body)), piece_(piece) {}
  Result<Response> RoundTrip(const Request& request) override {
    Response response;
    response.status_code = 200;
    response.status = "200 OK";
    response.header.Set("Content-Type", "application/json");
    response.body = std::make_unique<PiecesBody>(body_, piece_);
    response.url = request.url;
    return response;
  }

 private:
  std::string body_;
  std::size_t piece_;
};

// What a long body's dump shows does not hang on the sizes its reads come in.
TEST(TraceTransport, DumpsALongBodyAlikeWhateverItsReadsBring) {
  const std::string head =
      R"({"pad":")" + std::string(kMaxTracedBodyBytes - 80, 'a') + R"(","password":")";
  const std::string body = head + std::string(1000, 'S') + R"("})";
  std::vector<std::string> dumps;
  // 16384 and 4096 divide the cap of 4194304 evenly, so a read can end exactly on it. 1000 does
  // not: after 4194 reads the cap lies 304 bytes into the next piece.
  for (std::size_t piece : {std::size_t{16384}, std::size_t{4096}, std::size_t{1000}}) {
    SCOPED_TRACE(piece);
    auto printer = std::make_shared<CapturingPrinter>();
    Client client{
        NewTraceLoggingTransport(std::make_shared<PiecesTransport>(body, piece), printer)};
    auto response = client.Do(Get("https://example.test/long"));
    ASSERT_TRUE(response) << response.error().message();
    EXPECT_EQ(*ReadAll(*response->body), body);
    auto entries = printer->entries();
    ASSERT_EQ(entries.size(), 2u);
    const std::string& dump = entries[1];
    // The heading before the status line holds the time and the elapsed milliseconds, which differ
    // from run to run, so it is cut off before the dumps are compared.
    dumps.push_back(dump.substr(dump.find("HTTP/1.1")));
  }
  EXPECT_THAT(dumps[0], HasSubstr(R"(","password":"[PRIVATE DATA HIDDEN]"})"
                                  "\n[BODY LONGER"));
  EXPECT_EQ(dumps[1], dumps[0]);
  EXPECT_EQ(dumps[2], dumps[0]);
}

// The client follows the redirect by calling the tracing transport again, so two hops give two
// entries each, in the order request, response, request, response.
TEST(TraceTransport, ShowsEveryRedirectHop) {
  FakePlatform platform;
  platform.Route("GET", "/old", FakeResponse(302, "", "").Header("Location", "/new"));
  platform.Route("GET", "/new", FakeResponse(200, "here"));
  Traced traced;
  ASSERT_TRUE(traced.client.Do(Get(platform.http_url() + "/old")));
  auto entries = traced.printer->entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_THAT(entries[0], HasSubstr("GET /old HTTP/1.1\r\n"));
  EXPECT_THAT(entries[1], HasSubstr("HTTP/1.1 302 Found\r\n"));
  EXPECT_THAT(entries[2], HasSubstr("GET /new HTTP/1.1\r\n"));
  EXPECT_THAT(entries[3], HasSubstr("\r\n\r\nhere\n"));
}

TEST(TraceTransport, HidesMultipartBodiesButSendsThem) {
  FakePlatform platform;
  platform.Route("POST", "/upload", FakeResponse(201, "{}"));
  Traced traced;
  Request request = Get(platform.http_url() + "/upload");
  request.method = "POST";
  request.header.Set("Content-Type", "multipart/form-data; boundary=xyz");
  request.body = "--xyz\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nsecret\r\n--xyz--\r\n";
  ASSERT_TRUE(traced.client.Do(request));
  EXPECT_EQ(platform.LastRequest().body, *request.body);
  auto entries = traced.printer->entries();
  // The notice about the hidden body is an entry of its own between the request and the response,
  // which makes three.
  ASSERT_EQ(entries.size(), 3u);
  // The ending is the CRLF of the last header, the empty line that closes the head, and the
  // newline the trace adds. Nothing of the body stands between them.
  EXPECT_TRUE(entries[0].ends_with("\r\n\r\n\n")) << entries[0];
  EXPECT_THAT(entries[0], Not(HasSubstr("secret")));
  EXPECT_EQ(entries[1], "[MULTIPART/FORM-DATA CONTENT HIDDEN]");
}

// The request is printed even though the round trip fails, so a trace shows what was attempted.
// The error goes to the caller and adds no entry.
TEST(TraceTransport, WritesOnlyTheRequestWhenNoResponseCame) {
  Traced traced;
  zt::testing::RefusingPort closed;
  auto response = traced.client.Do(Get(closed.url() + "/"));
  ASSERT_FALSE(response);
  auto entries = traced.printer->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_THAT(entries[0], HasSubstr("GET / HTTP/1.1\r\nHost: 127.0.0.1:"));
  EXPECT_TRUE(entries[0].ends_with("\r\n\r\n\n"));
}

TEST(TraceTransport, ReportsABodyThatCannotBeReadAndPassesTheFailureOn) {
  FakePlatform platform;
  FakeResponse truncated(200, "{\"a\":");
  // The server promises 100 bytes but sends 5. The head arrives intact, so Do succeeds and the
  // failure shows up only when the body is read.
  truncated.declared_length = 100;
  platform.Route("GET", "/cut", truncated);
  Traced traced;
  auto response = traced.client.Do(Get(platform.http_url() + "/cut"));
  ASSERT_TRUE(response);
  auto body = ReadAll(*response->body);
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error().message(), "unexpected EOF");
  auto entries = traced.printer->entries();
  ASSERT_EQ(entries.size(), 2u);
  // The error text takes the place of the response dump, so neither the head nor the part of the
  // body that did arrive is in this entry.
  EXPECT_EQ(entries[1], "An error occurred while dumping response:\nunexpected EOF\n");
}

TEST(TraceTransport, StaysOutOfTheWayWhenTracingIsOff) {
  FakePlatform platform;
  platform.Route("GET", "/x", FakeResponse(200, "plain"));
  // With a NullLogger as the printer the response must still come through the wrapper unchanged.
  Client client(NewTraceLoggingTransport(NewCurlTransport(testing::TrustingOptions()),
                                         std::make_shared<trace::NullLogger>()));
  auto response = client.Do(Get(platform.http_url() + "/x"));
  ASSERT_TRUE(response);
  EXPECT_EQ(*ReadAll(*response->body), "plain");
}

// The path keeps its escape %2F and its query, but the fragment is dropped. Names are sorted in
// canonical form, so x-b is printed as X-B after Accept-Language, and repeated values keep the
// order in which they were added.
TEST(DumpRequest, PutsTheHostLineFirstAndHeadersInNameOrder) {
  Request request;
  request.method = "PATCH";
  request.url = "https://api.example.com:8443/v1/a%2Fb?q=1#frag";
  request.header.Add("x-b", "2");
  request.header.Add("Accept-Language", "de");
  request.header.Add("Accept-Language", "en");
  request.body = R"({"name":"x"})";
  EXPECT_EQ(DumpRequest(request, true),
            "PATCH /v1/a%2Fb?q=1 HTTP/1.1\r\nHost: api.example.com:8443\r\n"
            "Accept-Language: de\r\nAccept-Language: en\r\nX-B: 2\r\n\r\n{\"name\":\"x\"}");
  // A URL without a path is requested as "/".
  EXPECT_EQ(DumpRequest(Get("http://h"), true), "GET / HTTP/1.1\r\nHost: h\r\n\r\n");
}

}  // namespace
}  // namespace zt::sdk::http
