/*
 * Checks how identity claims are read out of a stored token, which is a scheme word, a space and
 * three parts joined by dots, with the claims as base64 JSON in the middle. The helpers build such
 * tokens from claim text, and the tests pass them to NewIAMTokenInfo and NewUAATokenInfo. A token
 * that cannot be decoded is expected to give empty claims and not an error.
 */
#include "sdk/configuration/core_config/token_info.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

namespace zt::sdk::configuration::core_config {
namespace {

// Base64 gives four characters for each three bytes begun, and EVP_EncodeBlock adds a terminating
// NUL, hence the extra byte. Four input bytes reserve 4 * 2 + 1 = 9, and the returned length of 8
// then trims the NUL.
std::string StandardBase64(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                               reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(length));
  return out;
}

// The alphabet of signed tokens: URL-safe, no padding.
std::string UrlBase64(const std::string& bytes) {
  std::string out = StandardBase64(bytes);
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& c : out) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return out;
}

// The first and last parts are fixed, so the tests vary the claims part alone.
std::string Stored(const std::string& claims_part) {
  return "Bearer eyJhbGciOiJIUzI1NiJ9." + claims_part + ".c2lnbmF0dXJl";
}

// Claims whose encoding holds '-' and '_' in the URL-safe alphabet ('>' and '?' bytes).
const std::string kAwkwardClaims =
    R"({"iam_id":"Zantrel-1>>?","email":"me@example.com","account":{"bss":"b??","uvd":"u>>"}})";

TEST(TokenClaims, DecodesEveryAlphabetAndPadding) {
  // Guards the test data: without one of these characters, the URL-safe and standard forms would
  // differ in padding at most.
  ASSERT_NE(UrlBase64(kAwkwardClaims).find_first_of("-_"), std::string::npos);
  // The third form is URL-safe with padding. The outer "% 4" turns a padding of 4 into 0 when the
  // length is already a multiple of four.
  const std::string forms[] = {
      UrlBase64(kAwkwardClaims),
      StandardBase64(kAwkwardClaims),
      UrlBase64(kAwkwardClaims) + std::string((4 - UrlBase64(kAwkwardClaims).size() % 4) % 4, '='),
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form);
    IAMTokenInfo info = NewIAMTokenInfo(Stored(form));
    EXPECT_EQ(info.IAMID, "Zantrel-1>>?");
    EXPECT_EQ(info.UserEmail, "me@example.com");
    EXPECT_EQ(info.Accounts, (AccountsInfo{"b??", "u>>"}));
  }
}

TEST(TokenClaims, DecodesEveryPaddingLength) {
  // Claim texts whose encodings leave 0, 2 and 3 characters over a multiple of four.
  for (const std::string claims :
       {R"({"user_name":"ab"})", R"({"user_name":"abc"})", R"({"user_name":"abcd"})"}) {
    // The texts are 18, 19 and 20 bytes long and encode to 24, 26 and 27 characters without
    // padding.
    std::string part = UrlBase64(claims);
    UAATokenInfo info = NewUAATokenInfo(Stored(part));
    // Cuts the name out of the claim text: 14 characters come before it and 2 after, so the
    // 18-byte text gives 18 - 16 = 2 characters, "ab".
    EXPECT_EQ(info.Username, claims.substr(14, claims.size() - 16)) << part;
  }
}

TEST(TokenClaims, ReadsUaaClaimsAndIgnoresOthers) {
  // "EMAIL" must still fill the email field, since claim names match in any case.
  UAATokenInfo info = NewUAATokenInfo(Stored(UrlBase64(
      R"({"user_name":"me","EMAIL":"me@example.com","user_id":"guid-1","scope":["a"],"exp":1})")));
  EXPECT_EQ(info, (UAATokenInfo{"me", "me@example.com", "guid-1"}));
}

TEST(TokenClaims, IamIdOnlyLeavesTheRestEmpty) {
  IAMTokenInfo info = NewIAMTokenInfo(Stored(UrlBase64(R"({"iam_id":"id-1"})")));
  EXPECT_EQ(info, (IAMTokenInfo{"id-1", "", {}}));
}

TEST(TokenClaims, UndecodableTokensGiveEmptyClaims) {
  // Carries a claim for either reader, so a token accepted by mistake would show up in both checks
  // below.
  const std::string good = UrlBase64(R"({"iam_id":"id-1","user_name":"me"})");
  const std::string whole = UrlBase64(R"({"iam_id":"id-12"})");
  // A full multiple of four is needed here: adding "A" then leaves one character over, a length
  // that no base64 text can have.
  ASSERT_EQ(whole.size() % 4, 0u);
  struct Case {
    const char* why;
    std::string token;
  };
  // substr(7) drops "Bearer " so that a different start can be put in front. In the "wrong type"
  // case a numeric email empties the whole result, even though the other claims are well formed.
  const Case cases[] = {
      {"no space", "Bearer" + Stored(good).substr(7)},
      {"two spaces", "Bearer  " + Stored(good).substr(7)},
      {"two segments", "Bearer a." + good},
      {"not base64", Stored("e30*")},
      {"length leaves one", Stored(whole + "A")},
      {"three padding characters", Stored("e30===")},
      {"not JSON", Stored(UrlBase64("not json"))},
      {"not an object", Stored(UrlBase64(R"(["iam_id"])"))},
      {"wrong type", Stored(UrlBase64(R"({"iam_id":"id-1","email":5,"user_name":"me"})"))},
      {"account not an object", Stored(UrlBase64(R"({"iam_id":"id-1","account":"x"})"))},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(NewIAMTokenInfo(c.token), IAMTokenInfo{});
    EXPECT_EQ(NewUAATokenInfo(c.token).Username, "");
  }
}

TEST(TokenClaims, NullClaimsLeaveFieldsEmpty) {
  // Null counts as absent, unlike a value of the wrong type: the valid iam_id is kept.
  IAMTokenInfo info =
      NewIAMTokenInfo(Stored(UrlBase64(R"({"iam_id":"id-1","email":null,"account":null})")));
  EXPECT_EQ(info, (IAMTokenInfo{"id-1", "", {}}));
}

}  // namespace
}  // namespace zt::sdk::configuration::core_config
