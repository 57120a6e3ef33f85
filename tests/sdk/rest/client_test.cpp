/*
 * Exercises the REST client against fake servers: which headers and bodies go out, and how a reply
 * becomes a decoded record, a copied stream or an error. A call may name one target for successful
 * replies and another for failed ones, plus a Response that is filled even when the call fails.
 * Size limits and escaping of error text are checked with oversized and control-character bodies.
 * Transport failures must come through with their kind intact.
 */
#include "sdk/rest/client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "sdk/http/http_fixture.h"
#include "sdk/rest/json_target.h"
#include "support/refusing_port.h"

namespace zt::sdk::rest {
namespace {

using ::testing::HasSubstr;
using zt::testing::FakePlatform;
using zt::testing::FakeResponse;

struct CodeRecord {
  std::string code;
  std::string other;
};
// Absent keys leave a field as it was, while a value of the wrong type makes get_to throw. The
// failed-reply cases use both: {"code":"x"} decodes, {"code":5} does not.
void from_json(const nlohmann::ordered_json& json, CodeRecord& record) {
  if (json.contains("code")) json.at("code").get_to(record.code);
  if (json.contains("other")) json.at("other").get_to(record.other);
}

class RestClientTest : public ::testing::Test {
 protected:
  // Accept-Language appears twice to show that a default header may hold several values.
  RestClientTest()
      : client_(http::testing::TrustingClient(), http::Header{{"User-Agent", "zt-test"},
                                                              {"Accept-Language", "de"},
                                                              {"Accept-Language", "en"}}) {}

  std::string Url(const std::string& path) const { return platform_.https_url() + path; }

  // Declared before client_, so the client and its connections are destroyed before the servers.
  FakePlatform platform_;
  Client client_;
};

TEST_F(RestClientTest, AddsDefaultHeadersOnlyWhereTheRequestHasNone) {
  platform_.Route("GET", "/h", FakeResponse(200, "{}"));
  struct Case {
    const Client* client;
    Request request;
    std::string accept;
    std::string user_agent;
  };
  Client accepting(http::testing::TrustingClient(), http::Header{{"Accept", "text/csv"}});
  // Precedence for Accept is the request's own header, then the client's default, then
  // application/json. User-Agent has no built-in value, so it is empty for the client that sets
  // none.
  std::vector<Case> cases = {
      {&client_, GetRequest(Url("/h")), "application/json", "zt-test"},
      {&client_, GetRequest(Url("/h")).Set("User-Agent", "mine"), "application/json", "mine"},
      {&accepting, GetRequest(Url("/h")), "text/csv", ""},
      {&accepting, GetRequest(Url("/h")).Set("Accept", "text/xml"), "text/xml", ""},
  };
  for (auto& c : cases) {
    ASSERT_TRUE(c.client->Do(c.request));
    auto sent = platform_.LastRequest();
    // Comparing the whole list also catches a default sent next to the request's own value.
    EXPECT_EQ(sent.HeaderValues("Accept"), std::vector<std::string>{c.accept});
    EXPECT_EQ(sent.Header("User-Agent"), c.user_agent);
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
  }
  // The first request came from client_, the one with two languages; both must arrive, in order.
  EXPECT_EQ(platform_.Requests()[0].HeaderValues("Accept-Language"),
            (std::vector<std::string>{"de", "en"}));
}

TEST_F(RestClientTest, DecodesTheFirstJsonValueOfASuccessfulReply) {
  // Text after the first value is tolerated here, unlike in an error record, where it prevents
  // decoding.
  platform_.Route("GET", "/two", FakeResponse(200, R"({"code":"a"} {"code":"b"})"));
  CodeRecord record;
  auto response = client_.Do(GetRequest(Url("/two")), Into(record));
  ASSERT_TRUE(response) << response.error().message();
  EXPECT_EQ(response->status_code, 200);
  EXPECT_EQ(record.code, "a");
}

TEST_F(RestClientTest, CopiesTheRawBodyIntoAStream) {
  const std::string bytes("not json \x01\x02", 11);
  platform_.Route("GET", "/raw", FakeResponse(200, bytes, "application/octet-stream"));
  std::ostringstream out;
  // A stream target skips decoding, so bytes that are not JSON arrive unchanged.
  ASSERT_TRUE(client_.Do(GetRequest(Url("/raw")), ResultTarget::Stream(out)));
  EXPECT_EQ(out.str(), bytes);
}

TEST_F(RestClientTest, ReportsSuccessfulRepliesThatCannotBeDecoded) {
  platform_.Route("DELETE", "/gone", FakeResponse(204, "", ""));
  platform_.Route("GET", "/html", FakeResponse(200, "<html>hi</html>", "text/html"));
  platform_.Route("GET", "/blank", FakeResponse(200, " \n"));
  CodeRecord record;
  // An empty body is an error only because a record was asked for: the same 204 without a record
  // succeeds below. A body of nothing but white space counts as empty too.
  auto deleted = client_.Do(DeleteRequest(Url("/gone")), Into(record));
  ASSERT_FALSE(deleted);
  EXPECT_EQ(deleted.error().message(), "empty response body");
  EXPECT_TRUE(client_.Do(DeleteRequest(Url("/gone"))));  // no record: nothing to fail
  EXPECT_EQ(client_.Do(GetRequest(Url("/blank")), Into(record)).error().message(),
            "empty response body");
  Response received;
  // The caller still learns the status of a reply whose body could not be decoded.
  auto html = client_.Do(GetRequest(Url("/html")), Into(record), {}, &received);
  ASSERT_FALSE(html);
  EXPECT_EQ(html.error().kind(), ErrorKind::kParse);
  EXPECT_EQ(received.status_code, 200);
}

TEST_F(RestClientTest, DecidesFailedRepliesByTheErrorRecord) {
  platform_.Route("GET", "/404", FakeResponse(404, R"({"code":"x"})"));
  platform_.Route("GET", "/500", FakeResponse(500, "", ""));
  platform_.Route("GET", "/502", FakeResponse(502, "<html>Bad gateway</html>", "text/html"));
  platform_.Route("GET", "/409", FakeResponse(409, R"({"code":"x"} trailing)"));
  platform_.Route("GET", "/400", FakeResponse(400, R"({"code":5})"));
  struct Case {
    std::string path;
    bool with_record;
    bool error;
    std::string message;
  };
  // A failed status is not an error by itself. If the body decodes into the given error record,
  // the call succeeds and the caller looks at the status and the record, as in the first row. With
  // no record, an empty body, HTML, trailing text or a wrong type, the call fails with the status
  // and the body in the message.
  const std::vector<Case> cases = {
      {"/404", true, false, ""},
      {"/404", false, true,
       "Error response from server. Status code: 404; message: {\"code\":\"x\"}"},
      {"/500", true, true, "Error response from server. Status code: 500; message: "},
      {"/502", true, true,
       "Error response from server. Status code: 502; message: <html>Bad gateway</html>"},
      {"/409", true, true,
       "Error response from server. Status code: 409; message: {\"code\":\"x\"} trailing"},
      {"/400", true, true, "Error response from server. Status code: 400; message: {\"code\":5}"},
  };
  for (const auto& c : cases) {
    CodeRecord record;
    Response received;
    // The empty third argument is the target for successful replies; the one after it receives the
    // error record.
    auto response = client_.Do(GetRequest(Url(c.path)), {},
                               c.with_record ? Into(record) : ResultTarget(), &received);
    EXPECT_EQ(!response, c.error) << c.path;
    // The paths are named after their status: "/404" without its slash is 404.
    EXPECT_EQ(received.status_code, std::stoi(c.path.substr(1)));
    if (response) {
      // Among the rows, only 404 with a record gets here.
      EXPECT_EQ(response->status_code, 404);
      EXPECT_EQ(record.code, "x");
    } else {
      EXPECT_EQ(response.error().message(), c.message);
      const ErrorResponse* detail = AsErrorResponse(response.error());
      ASSERT_NE(detail, nullptr);
      EXPECT_EQ(detail->StatusCode, std::stoi(c.path.substr(1)));
      EXPECT_EQ(response.error().code(), detail->StatusCode);
    }
  }
}

TEST_F(RestClientTest, HoldsAtMostTheReplyBoundOfABodyToDecode) {
  // The brackets and quotes add 4 bytes, so the body is just over the limit: 67108864 + 4 =
  // 67108868.
  const std::string huge = "[\"" + std::string(http::kMaxReplyBodyBytes, 'x') + "\"]";
  platform_.Route("GET", "/huge", FakeResponse(200, huge));
  nlohmann::ordered_json value;
  auto decoded = client_.Do(GetRequest(Url("/huge")), Into(value));
  ASSERT_FALSE(decoded);
  EXPECT_EQ(decoded.error().message(), "response body too large: " + std::to_string(huge.size()) +
                                           " bytes, more than the limit of 67108864 bytes");
  // A body that streams elsewhere, a download, is not bound.
  std::ostringstream copy;
  ASSERT_TRUE(client_.Do(GetRequest(Url("/huge")), ResultTarget::Stream(copy)));
  EXPECT_EQ(copy.str().size(), huge.size());
}

// The server declares a length over the bound and then sends nothing more: the refusal comes
// from the header, without waiting for a body that would be thrown away.
TEST(RestClient, RefusesAReplyDeclaredTooLargeAtItsHeader) {
  // The second length is too large for any integer: a declared length all the same.
  for (const std::string length : {"99999999999", "99999999999999999999"}) {
    SCOPED_TRACE(length);
    // Sends the header and a single body byte, then goes quiet.
    http::testing::SilentServer server(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + length +
        "\r\n\r\n[");
    http::TransportOptions options = http::testing::TrustingOptions();
    // A client that waited for the rest would run into this timeout and report a stall instead of
    // the size.
    options.stall_timeout = std::chrono::milliseconds(3000);
    Client client(std::make_shared<http::Client>(http::NewCurlTransport(options)), {});
    nlohmann::ordered_json value;
    auto decoded = client.Do(
        GetRequest("http://127.0.0.1:" + std::to_string(server.port()) + "/huge"), Into(value));
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().message(), "response body too large: " + length +
                                             " bytes, more than the limit of 67108864 bytes");
  }
}

TEST_F(RestClientTest, ShowsTheBeginningOfALongOrHostileErrorBodyEscaped) {
  // Exceeds what an error keeps of a body, so this reply must be cut off in memory as well as in
  // the message.
  const std::size_t big = kMaxErrorBodyBytes + 2'000'000;
  platform_.Route("GET", "/long", FakeResponse(500, std::string(10'000, 'e'), "text/plain"));
  platform_.Route("GET", "/huge", FakeResponse(500, std::string(big, 'h'), "text/plain"));
  // The octal \233 is the byte 0x9b. Octal escapes stop after three digits, whereas a hexadecimal
  // one would swallow the 2 that follows.
  platform_.Route("GET", "/escape",
                  FakeResponse(500, "\x1b[2J\x1b]0;t\x07gone\2332J\n", "text/plain"));
  struct Row {
    std::string path;
    std::string shown;  // the message after "message: "
    std::size_t kept;   // bytes of the body the error carries
    bool complete;
  };
  // The message shows at most 4096 bytes and counts the remainder: 10000 - 4096 = 5904. For the
  // huge body that count comes from the full size, although only kMaxErrorBodyBytes are kept and
  // Complete is false. Control bytes are shown as \x escapes, but the newline stays; the kept size
  // of 18 counts raw bytes, not the escaped text.
  const Row rows[] = {
      {"/long", std::string(4096, 'e') + "... (5904 more bytes not shown)", 10'000, true},
      {"/huge",
       std::string(4096, 'h') + "... (" + std::to_string(big - 4096) + " more bytes not shown)",
       kMaxErrorBodyBytes, false},
      {"/escape", "\\x1b[2J\\x1b]0;t\\x07gone\\x9b2J\n", 18, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    CodeRecord record;
    auto response = client_.Do(GetRequest(Url(row.path)), {}, Into(record));
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message(),
              "Error response from server. Status code: 500; message: " + row.shown);
    const ErrorResponse* detail = AsErrorResponse(response.error());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Message.size(), row.kept);
    EXPECT_EQ(detail->Complete, row.complete);
  }
}

TEST_F(RestClientTest, PutsQueryFormMultipartAndJsonOnTheWire) {
  platform_.Route("POST", "/wire", FakeResponse(200, "{}"));
  ASSERT_TRUE(client_.Do(PostRequest(Url("/wire?z=1")).Query("a", "x y").Query("a", "&")));
  // Parameters from the URL and from Query are merged and sorted by name, so z moves to the end.
  // Repeated names keep their order, a blank becomes + and & becomes %26.
  EXPECT_EQ(platform_.LastRequest().query, "a=x+y&a=%26&z=1");

  ASSERT_TRUE(client_.Do(PostRequest(Url("/wire")).Field("b", "2").Field("a", "é")));
  // Fields are sorted as well. The é is two bytes in UTF-8, hence two escapes, and the length is 2
  // + 6 + 1 + 3 = 12.
  EXPECT_EQ(platform_.LastRequest().body, "a=%C3%A9&b=2");
  EXPECT_EQ(platform_.LastRequest().Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(platform_.LastRequest().Header("Content-Length"), "12");

  ASSERT_TRUE(client_.Do(PostRequest(Url("/wire")).Body(nlohmann::ordered_json{{"name", "a&b"}})));
  EXPECT_EQ(platform_.LastRequest().body, R"({"name":"a\u0026b"})");
  EXPECT_EQ(platform_.LastRequest().Header("Content-Type"), "application/json");

  ASSERT_TRUE(
      client_.Do(PostRequest(Url("/wire")).File("file", File{"a.txt", "AAA", "text/plain"})));
  auto sent = platform_.LastRequest();
  std::string type = sent.Header("Content-Type");
  ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u) << type;
  // The boundary is not known in advance, so it is taken from the header and used to build the
  // expected body.
  std::string boundary = type.substr(type.find('=') + 1);
  EXPECT_EQ(sent.body,
            "--" + boundary +
                "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.txt\"\r\n"
                "Content-Type: text/plain\r\n\r\nAAA\r\n--" +
                boundary + "--\r\n");
}

TEST_F(RestClientTest, SendsTheSameRequestTwice) {
  platform_.Route("POST", "/again", FakeResponse(200, R"({"code":"ok"})"));
  // A field together with a file makes a multipart body; the second request covers JSON.
  Request request = PostRequest(Url("/again")).Field("a", "1").File("f", File{"n", "bytes", ""});
  Request json = PostRequest(Url("/again")).Body(nlohmann::ordered_json{{"k", "v"}});
  for (const Request* r : {&request, &json}) {
    ASSERT_TRUE(client_.Do(*r));
    std::string first = platform_.LastRequest().body;
    ASSERT_TRUE(client_.Do(*r));
    std::string second = platform_.LastRequest().body;
    // The first sending must not use up the request's content. Comparing sizes rather than text
    // leaves room for a multipart boundary that differs between sendings.
    EXPECT_EQ(first.size(), second.size());
    EXPECT_THAT(second, HasSubstr(r == &json ? R"({"k":"v"})" : "bytes"));
  }
}

TEST_F(RestClientTest, PassesTransportFailuresOn) {
  Client client(http::testing::TrustingClient(), {});
  zt::testing::RefusingPort closed;
  auto response = client.Do(GetRequest(closed.url() + "/"));
  ASSERT_FALSE(response);
  // A refused connection must keep its failure kind, so callers can tell it from an error reply by
  // a server.
  EXPECT_EQ(http::FailureKindOf(response.error()), http::FailureKind::kDial);
  // %zz is not a valid escape, so this request already fails while its URL is being built.
  auto unbuilt = client.Do(GetRequest("http://h/%zz").Query("a", "b"));
  ASSERT_FALSE(unbuilt);
  EXPECT_THAT(unbuilt.error().message(), HasSubstr("invalid URL escape"));
}

}  // namespace
}  // namespace zt::sdk::rest
