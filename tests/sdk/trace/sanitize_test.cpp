#include <gtest/gtest.h>

#include "sdk/trace/trace.h"

namespace zt::sdk::trace {
namespace {

struct SanitizeCase {
  std::string name;
  std::string in;
  std::string out;
};

// Rows print as their names.
void PrintTo(const SanitizeCase& row, std::ostream* out) { *out << row.name; }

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
        SanitizeCase{"FormPasswordLastMaskedToLineEnd", "username=u&password=a\nb",
                     "username=u&password=" HIDDEN "\nb"},
        SanitizeCase{"FormLongerNameAndAnyCase", "new_Password=x&ApiKey=k&passcode=1",
                     "new_Password=" HIDDEN "&ApiKey=" HIDDEN "&passcode=" HIDDEN},
        SanitizeCase{"FormSecondFactors",
                     "securityCode=123456&securityQuestionAnswer=blue&securityQuestionId=101",
                     "securityCode=" HIDDEN "&securityQuestionAnswer=" HIDDEN
                     "&securityQuestionId=101"},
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
        SanitizeCase{"KeyLikeTextInsideAValueIsMaskedInPlace",
                     R"({"note":"say \"token\":\"x\"","n":1})",
                     R"({"note":"say \"token\":\")" HIDDEN R"(\"","n":1})"},
        SanitizeCase{"JsonLiteralsStayNumbersHidden",
                     R"({"token":null,"apikey":12,"password":true})",
                     R"({"token":null,"apikey":")" HIDDEN R"(","password":true})"},
        SanitizeCase{"JsonMemberNamedKeyOnlyByItsWholeName",
                     R"({"key":"-----BEGIN KEY-----","Key":"k2","keys":["a"],"monkey":"m"})",
                     R"({"key":")" HIDDEN R"(","Key":")" HIDDEN R"(","keys":["a"],"monkey":"m"})"},
        SanitizeCase{"JsonPrettyPrinted", "{\n  \"iam_token\": \"abc\",\n  \"ok\": \"y\"\n}",
                     "{\n  \"iam_token\":\"" HIDDEN "\",\n  \"ok\": \"y\"\n}"},
        SanitizeCase{"UnbalancedQuoteInHeadersDoesNotHideTheBody",
                     "ETag: \"abc\nContent-Type: json\n\n{\"password\":\"p\"}",
                     "ETag: \"abc\nContent-Type: json\n\n{\"password\":\"" HIDDEN "\"}"},
        SanitizeCase{"FormNameInsideJsonStringDoesNotCutTheValue",
                     R"({"password":"MySecretPassword=2024","user":"u"})",
                     R"({"password":")" HIDDEN R"(","user":"u"})"},
        SanitizeCase{"FormValueEndsAtQuoteBlankOrLineEnd",
                     "{\"note\":\"apikey=k1\"}\nx passcode=k2 y\r\nrefresh_token=k3\nz",
                     "{\"note\":\"apikey=" HIDDEN "\"}\nx passcode=" HIDDEN
                     " y\r\nrefresh_token=" HIDDEN "\nz"},
        SanitizeCase{"PageTokenHidesItsValueOnly",
                     "GET /serviceids?boundTo=a&pagetoken=p1&pagesize=5 HTTP/1.1\r\nHost: iam\r\n"
                     "\r\n{\"nextPageToken\":\"p2\",\"items\":[]}",
                     "GET /serviceids?boundTo=a&pagetoken=" HIDDEN "&pagesize=5 HTTP/1.1\r\nHost: "
                     "iam\r\n\r\n{\"nextPageToken\":\"" HIDDEN "\",\"items\":[]}"},
        SanitizeCase{"QueryNamesAsFormNames", "GET /x?client_secret=s&api_key=k&q=1 HTTP/1.1",
                     "GET /x?client_secret=" HIDDEN "&api_key=" HIDDEN "&q=1 HTTP/1.1"},
        SanitizeCase{"CredentialHeaders",
                     "Cookie: a=1\r\nSet-Cookie: b=2\r\nProxy-Authorization: Basic x\r\n"
                     "X-Auth-Refresh-Token: r\r\nX-Auth-User: u\r\nAccept: */*\r\n",
                     "Cookie: " HIDDEN "\nSet-Cookie: " HIDDEN "\nProxy-Authorization: " HIDDEN
                     "\nX-Auth-Refresh-Token: " HIDDEN "\nX-Auth-User: " HIDDEN
                     "\nAccept: */*\r\n"},
        SanitizeCase{"CredentialKeysHideObjectsArraysAndNumbers",
                     R"({"credentials":{"apikey":"k","port":5432},"client_secret":"s",)"
                     R"("private_key":["-----BEGIN"],"passphrase":7,"api_key":"a","name":"n"})",
                     R"({"credentials":")" HIDDEN R"(","client_secret":")" HIDDEN
                     R"(","private_key":")" HIDDEN R"(","passphrase":")" HIDDEN
                     R"(","api_key":")" HIDDEN R"(","name":"n"})"},
        SanitizeCase{"CutShortObjectUnderSecretKeyHidesTheRest",
                     "{\"credentials\": {\"password\": \"p\",\n \"more",
                     "{\"credentials\":\"" HIDDEN "\""},
        SanitizeCase{
            "JsonHeldInAString",
            R"({"body":"{\"access_token\":\"X\",\"n\":\"v\"}","list":["{\"token\":\"Y\"}"]})",
            R"({"body":"{\"access_token\":\")" HIDDEN
            R"(\",\"n\":\"v\"}","list":["{\"token\":\")" HIDDEN R"(\"}"]})"},
        SanitizeCase{
            "UrlUserPassword",
            R"({"url":"https://admin:pw%40x@db.zantrel.test:5432/d","plain":"https://host/a@b"})",
            R"({"url":"https://admin:)" HIDDEN
            R"(@db.zantrel.test:5432/d","plain":"https://host/a@b"})"},
        // Keys are read as JSON reads them, by the same word rules.
        SanitizeCase{"EscapedKey", R"({"cred\u0065ntials":{"a":"S"},"n":1})",
                     R"({"cred\u0065ntials":")" HIDDEN R"(","n":1})"},
        SanitizeCase{"CamelCaseAndDashedKeys", R"({"privateKey":"S","api-key":"T","pk":"p"})",
                     R"({"privateKey":")" HIDDEN R"(","api-key":")" HIDDEN R"(","pk":"p"})"},
        SanitizeCase{"LineBreakBeforeTheColon", "{\"password\"\n  : \"S\",\"n\":1}",
                     "{\"password\":\"" HIDDEN "\",\"n\":1}"},
        SanitizeCase{"UrlWithEscapedSlashes", R"({"url":"https:\/\/admin:S@db.zantrel.test\/d"})",
                     R"({"url":"https:\/\/admin:)" HIDDEN R"(@db.zantrel.test\/d"})"},
        SanitizeCase{"SecretCutShortAtTheEnd", R"({"n":1,"refresh_token":"S3cr)",
                     R"({"n":1,"refresh_token":")" HIDDEN "\""},
        SanitizeCase{"SecretCutShortAtALineEnd", "{\"apikey\":\"S3cr\nnext",
                     "{\"apikey\":\"" HIDDEN "\"\nnext"},
        // A backslash does not carry a value over a line break: the next line is read
        // afresh, and its member's name with it.
        SanitizeCase{"BackslashBeforeALineBreakEndsTheValue",
                     "{\"token\":\"x\\\n{\"password\"\n : \"S\"}",
                     "{\"token\":\"" HIDDEN "\"\n{\"password\":\"" HIDDEN "\"}"},
        SanitizeCase{"NothingToHide", "GET /v2/info HTTP/1.1\nHost: api\n",
                     "GET /v2/info HTTP/1.1\nHost: api\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zt::sdk::trace
