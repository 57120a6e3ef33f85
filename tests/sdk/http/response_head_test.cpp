/*
 * Checks the parsing of an HTTP reply head, line by line, without a network. Raw lines, CRLF
 * included, go into a reader, which is then asked whether the head is complete and what it holds.
 * Length parsing is also tested by itself, since a bad length does not fail the head.
 */
#include "sdk/http/response_head.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zt::sdk::http {
namespace {

TEST(ContentLength, TakesPlainDecimalNumbersWithinTheBound) {
  // The bound is inclusive: 9007199254740992 (2^53) is taken and one more is refused. Leading
  // zeros are allowed, signs and inner spaces are not.
  const struct {
    std::string value;
    std::optional<long long> length;
  } cases[] = {
      {"0", 0},
      {"1234", 1234},
      {"007", 7},
      {"9007199254740992", kMaxContentLength},
      {"9007199254740993", std::nullopt},
      // Too large for any integer: once undefined behaviour, now no length at all.
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseContentLength(c.value), c.length) << c.value;
  }
}

TEST(ResponseHeadReader, ReadsTheFinalReplyAfterAnInterimOne) {
  ResponseHeadReader reader;
  for (std::string_view line :
       {"HTTP/1.1 100 Continue\r\n", "X-Interim: yes\r\n", "\r\n", "HTTP/1.1 201 Created here\r\n",
        "Content-Length: 99999999999999999999\r\n", "X-Id:  a1 \r\n", "\r\n"}) {
    ASSERT_TRUE(reader.Feed(line)) << line;
  }
  EXPECT_TRUE(reader.complete());
  EXPECT_EQ(reader.status_code(), 201);
  EXPECT_EQ(reader.reason(), "Created here");
  EXPECT_EQ(reader.proto(), "HTTP/1.1");
  // The 20-digit length was fed without an error, so -1 stands for a length that is not known.
  EXPECT_EQ(reader.content_length(), -1);
  EXPECT_EQ(reader.header().Get("X-Id"), "a1");
  EXPECT_FALSE(reader.header().Has("X-Interim"));
}

TEST(ResponseHeadReader, RefusesAStatusCodeOfManyDigitsAndAnEndlessHead) {
  ResponseHeadReader overflow;
  ASSERT_TRUE(overflow.Feed("HTTP/1.1 99999999999999 OK\r\n"));
  ASSERT_TRUE(overflow.Feed("\r\n"));
  EXPECT_FALSE(overflow.complete());
  // Three digits below 100 are no status code either (nor a reply that ends the head).
  for (std::string_view line : {"HTTP/1.1 007 OK\r\n", "HTTP/1.1 099 OK\r\n"}) {
    ResponseHeadReader low;
    ASSERT_TRUE(low.Feed(line));
    ASSERT_TRUE(low.Feed("\r\n"));
    EXPECT_EQ(low.status_code(), 0) << line;
    EXPECT_FALSE(low.complete()) << line;
  }

  ResponseHeadReader endless;
  ASSERT_TRUE(endless.Feed("HTTP/1.1 200 OK\r\n"));
  const std::string field = "X-Fill: " + std::string(1000, 'f') + "\r\n";
  Status fed;
  // Each field line is 8 + 1000 + 2 = 1010 bytes, so 300 of them make 303000, well past 262144.
  // The loop stops at the first refusal, which keeps that error for the checks below.
  for (int i = 0; i < 300 && fed; ++i) fed = endless.Feed(field);
  ASSERT_FALSE(fed);
  EXPECT_EQ(fed.error().message(),
            "net/http: server response headers exceeded 262144 bytes; aborted");
}

}  // namespace
}  // namespace zt::sdk::http
