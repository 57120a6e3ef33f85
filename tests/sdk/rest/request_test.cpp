/*
 * Checks how a request put together by chained calls becomes the HTTP request that is sent.
 * Parameters, headers, fields, files and bodies are gathered first, and Build then works out the
 * URL, the body and its content type, or returns an error. Several tests build the same request
 * twice or look at it after a build, since building must leave it fit to be sent again.
 */
#include "sdk/rest/request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace zt::sdk::rest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

http::Request Built(const Request& request) {
  auto built = request.Build();
  // A failed build is recorded with its message and an empty request returned, so the caller's
  // test goes on to its own checks.
  EXPECT_TRUE(built) << built.error().message();
  return built ? *built : http::Request{};
}

TEST(RestRequest, MergesAddedQueryParametersIntoTheUrlsOwn) {
  struct Case {
    std::string url;
    std::vector<std::pair<std::string, std::string>> added;
    std::string sent;
  };
  // With parameters added, the query is sorted by key, and under one key the URL's own value
  // precedes the added one: b=1&a=2 with b=3 gives a=2&b=1&b=3. A fragment stays behind the query,
  // and an empty URL stays empty.
  const std::vector<Case> cases = {
      {"https://h/p?b=1&a=2", {{"b", "3"}}, "https://h/p?a=2&b=1&b=3"},
      {"https://h/p?z=%20x&a", {}, "https://h/p?z=%20x&a"},  // untouched without parameters
      {"https://h/p", {{"q", "a b&c"}, {"ä", "/"}}, "https://h/p?q=a+b%26c&%C3%A4=%2F"},
      {"https://h/p#top", {{"x", "1"}}, "https://h/p?x=1#top"},
      {"", {{"x", "1"}}, ""},
  };
  for (const auto& c : cases) {
    Request request = GetRequest(c.url);
    for (const auto& [key, value] : c.added) request.Query(key, value);
    EXPECT_EQ(Built(request).url, c.sent) << c.url;
  }
  // Query returns the request for chaining, so a malformed URL is reported only by Build.
  auto bad = GetRequest("http://h/%zz").Query("a", "1").Build();
  ASSERT_FALSE(bad);
  EXPECT_THAT(bad.error().message(), HasSubstr("invalid URL escape"));
}

TEST(RestRequest, SendsFormFieldsUrlEncodedInKeyOrderInsteadOfTheBody) {
  Request request = PostRequest("https://h/token");
  request.Set("Content-Type", "text/plain")
      .Body("ignored")
      .Field("username", "a@b.c")
      .Field("grant_type", "password")
      .Field("response_type", "cloud_iam,uaa")
      .Field("uaa_client_secret", "");
  http::Request built = Built(request);
  // Sorted by key, not in the order added. The empty secret still sends its key and equals sign,
  // and the comma and the at sign are escaped.
  EXPECT_EQ(*built.body,
            "grant_type=password&response_type=cloud_iam%2Cuaa&uaa_client_secret=&"
            "username=a%40b.c");
  EXPECT_EQ(built.header.Get("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.header().Get("Content-Type"), "text/plain");  // the request is unchanged
}

TEST(RestRequest, BuildsOneMultipartBodyOfFilesThenFields) {
  Request request = PostRequest("https://h/upload");
  // The first file name holds quotes and a backslash, each of which gets a backslash before it in
  // the header, so that none ends the quoted name early. The second file has no type and falls
  // back to application/octet-stream.
  request.Set("Content-Type", "application/json")
      .Body("ignored")
      .File("certificate", File{"my \"cert\\\".pem", "PEM", "application/x-pem-file"})
      .File("certificate", File{"key.pem", "KEY", ""})
      .Field("note", "hello");
  http::Request built = Built(request);
  std::smatch match;
  std::string content_type = built.header.Get("Content-Type");
  ASSERT_TRUE(std::regex_match(content_type, match,
                               std::regex("multipart/form-data; boundary=([0-9a-f]{60})")))
      << content_type;
  // The boundary differs from build to build, so the expected body is put together around the one
  // in the header.
  std::string b = match[1];
  EXPECT_EQ(*built.body,
            "--" + b + "\r\n" +
                "Content-Disposition: form-data; name=\"certificate\"; "
                "filename=\"my \\\"cert\\\\\\\".pem\"\r\n"
                "Content-Type: application/x-pem-file\r\n\r\nPEM\r\n--" +
                b + "\r\n" +
                "Content-Disposition: form-data; name=\"certificate\"; filename=\"key.pem\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\nKEY\r\n--" +
                b + "\r\n" + "Content-Disposition: form-data; name=\"note\"\r\n\r\nhello\r\n--" +
                b + "--\r\n");
  // Built again, the same request gives the same parts under a new boundary.
  http::Request again = Built(request);
  EXPECT_NE(again.header.Get("Content-Type"), content_type);
  EXPECT_THAT(*again.body, HasSubstr("filename=\"key.pem\""));
}

TEST(RestRequest, SendsEachKindOfCustomBody) {
  // A stream can be read through only once, yet the second build below must give its bytes again.
  std::istringstream stream("streamed bytes");
  struct Case {
    Request request;
    std::optional<std::string> body;
  };
  std::vector<Case> cases = {
      {GetRequest("https://h/"), std::nullopt},
      {PutRequest("https://h/").Body("text"), "text"},
      {PutRequest("https://h/").Body(std::vector<std::uint8_t>{0, 1, 2}), std::string("\0\1\2", 3)},
      {PutRequest("https://h/").Body(stream), "streamed bytes"},
      {PutRequest("https://h/").Body(nlohmann::ordered_json{{"z", 1}, {"a", "<b>"}}),
       R"({"z":1,"a":"\u003cb\u003e"})"},
      {PutRequest("https://h/").Body(nlohmann::json{{"z", 1}, {"a", 2}}), R"({"a":2,"z":1})"},
  };
  for (auto& c : cases) {
    http::Request built = Built(c.request);
    // Compares optionals, so a request without a body differs from one whose body is empty.
    EXPECT_EQ(built.body, c.body);
    EXPECT_FALSE(built.header.Has("Content-Type"));
    // A second build sends the same body: the request can be resent.
    EXPECT_EQ(Built(c.request).body, c.body);
  }
  // The JSON library by itself would write NaN as null; Build refuses it instead.
  auto invalid = PostRequest("https://h/").Body(nlohmann::json(std::nan(""))).Build();
  ASSERT_FALSE(invalid);
  EXPECT_THAT(invalid.error().message(), StartsWith("Invalid JSON request: "));
}

TEST(RestRequest, KeepsHeaderKeysInCanonicalForm) {
  Request request = DeleteRequest("https://h/x");
  // Both spellings name one header, so Add collects the two values under it in order.
  request.Add("x-custom-id", "1").Add("X-CUSTOM-ID", "2").Set("accept", "text/csv");
  http::Request built = Built(request);
  EXPECT_EQ(built.method, "DELETE");
  EXPECT_EQ(built.header.Values("X-Custom-Id"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(built.header.table().count("Accept"), 1u);
  EXPECT_EQ(Built(GetRequest("https://h/").Method("HEAD")).method, "HEAD");
}

}  // namespace
}  // namespace zt::sdk::rest
