#include <gtest/gtest.h>

#include "sdk/trace/trace.h"

namespace zt::sdk::trace {
namespace {

struct SanitizeCase {
  std::string name;
  std::string in;
  std::string out;
};

class SanitizeTest : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeTest, MasksCredentials) { EXPECT_EQ(Sanitize(GetParam().in), GetParam().out); }

#define HIDDEN "[PRIVATE DATA HIDDEN]"

INSTANTIATE_TEST_SUITE_P(
    Cases, SanitizeTest,
    ::testing::Values(
        SanitizeCase{"AuthorizationLineKeepsItsLineFeed",
                     "GET / HTTP/1.1\r\nAuthorization: Bearer abc.def\r\nAccept: */*\r\n",
                     "GET / HTTP/1.1\r\nAuthorization: " HIDDEN "\nAccept: */*\r\n"},
        SanitizeCase{"AuthTokenLine", "X-Auth-Token: t0k\nHost: h",
                     "X-Auth-Token: " HIDDEN "\nHost: h"},
        SanitizeCase{"HeaderNameInOtherCase", "authorization: Basic eA==\n",
                     "authorization: " HIDDEN "\n"},
        SanitizeCase{"HeaderOnlyAtLineStart", "X-Note: Authorization: x\n",
                     "X-Note: Authorization: x\n"},
        SanitizeCase{"FormPasswordFollowedByField", "grant_type=password&password=p%40ss&scope=",
                     "grant_type=password&password=" HIDDEN "&scope="},
        SanitizeCase{"FormPasswordLastMaskedToEnd", "username=u&password=a\nb",
                     "username=u&password=" HIDDEN},
        SanitizeCase{"FormLongerNameAndAnyCase", "new_Password=x&ApiKey=k&passcode=1",
                     "new_Password=" HIDDEN "&ApiKey=" HIDDEN "&passcode=" HIDDEN},
        SanitizeCase{"FormTokensAndClientSecret",
                     "refresh_token=r&iam_token=i&connect_to_iam_token=c&uaa_client_secret=s&a=b",
                     "refresh_token=" HIDDEN "&iam_token=" HIDDEN "&connect_to_iam_token=" HIDDEN
                     "&uaa_client_secret=" HIDDEN "&a=b"},
        SanitizeCase{
            "JsonTokensMaskedNumbersKept",
            R"({"access_token":"a","refresh_token": "r","token_type":"bearer","expires_in":3600})",
            R"({"access_token":")" HIDDEN R"(","refresh_token":")" HIDDEN
            R"(","token_type":")" HIDDEN R"(","expires_in":3600})"},
        SanitizeCase{"JsonKeyInAnyCaseAndValueWithComma", R"({"Password":"a,b","user":"u"})",
                     R"({"Password":")" HIDDEN R"(","user":"u"})"},
        SanitizeCase{"JsonValueEndingInEscapedBackslash", R"({"apikey":"abc\\","name":"n"})",
                     R"({"apikey":")" HIDDEN R"(","name":"n"})"},
        SanitizeCase{"JsonValueWithEscapedQuote", R"({"passcode":"a\"b","x":"y"})",
                     R"({"passcode":")" HIDDEN R"(","x":"y"})"},
        SanitizeCase{"JsonTextInsideAValueIsNoKey", R"({"note":"say \"token\":\"x\"","n":1})",
                     R"({"note":"say \"token\":\"x\"","n":1})"},
        SanitizeCase{"JsonNonStringValuesStay", R"({"token":null,"apikey":12,"password":true})",
                     R"({"token":null,"apikey":12,"password":true})"},
        SanitizeCase{"JsonPrettyPrinted", "{\n  \"iam_token\": \"abc\",\n  \"ok\": \"y\"\n}",
                     "{\n  \"iam_token\":\"" HIDDEN "\",\n  \"ok\": \"y\"\n}"},
        SanitizeCase{"UnbalancedQuoteInHeadersDoesNotHideTheBody",
                     "ETag: \"abc\nContent-Type: json\n\n{\"password\":\"p\"}",
                     "ETag: \"abc\nContent-Type: json\n\n{\"password\":\"" HIDDEN "\"}"},
        SanitizeCase{"NothingToHide", "GET /v2/info HTTP/1.1\nHost: api\n",
                     "GET /v2/info HTTP/1.1\nHost: api\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zt::sdk::trace
