#include <gtest/gtest.h>

#include <array>

#include "sdk/trace/trace.h"
#include "support/planted_secrets.h"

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
        SanitizeCase{"EveryNameHoldingASecretWordAnywhere",
                     R"({"key":"-----BEGIN KEY-----","Key":"k2","keys":["a"],"monkey":"m"})",
                     R"({"key":")" HIDDEN R"(","Key":")" HIDDEN R"(","keys":")" HIDDEN
                     R"(","monkey":")" HIDDEN R"("})"},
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
                     "\nX-Auth-Refresh-Token: " HIDDEN "\nX-Auth-User: u\r\nAccept: */*\r\n"},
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
        // A string in which something is hidden is written anew, its slashes plain.
        SanitizeCase{"UrlWithEscapedSlashes", R"({"url":"https:\/\/admin:S@db.zantrel.test\/d"})",
                     R"({"url":"https://admin:)" HIDDEN R"(@db.zantrel.test/d"})"},
        SanitizeCase{"SecretCutShortAtTheEnd", R"({"n":1,"refresh_token":"S3cr)",
                     R"({"n":1,"refresh_token":")" HIDDEN "\""},
        SanitizeCase{"SecretCutShortAtALineEnd", "{\"apikey\":\"S3cr\nnext",
                     "{\"apikey\":\"" HIDDEN "\"\nnext"},
        // A backslash does not carry a value over a line break: the next line is read
        // afresh, and its member's name with it.
        SanitizeCase{"BackslashBeforeALineBreakEndsTheValue",
                     "{\"token\":\"x\\\n{\"password\"\n : \"S\"}",
                     "{\"token\":\"" HIDDEN "\"\n{\"password\":\"" HIDDEN "\"}"},
        // The classes a list of names missed: each name holds a secret word.
        SanitizeCase{"ShortFormsHashesAnswersAndSignatures",
                     R"({"pwd":"a","passwd":"b","passwordHash":"c","securityAnswer":"d",)"
                     R"("signature":"e","authenticationKey":"f","client_secret":"g","n":"v"})",
                     R"({"pwd":")" HIDDEN R"(","passwd":")" HIDDEN R"(","passwordHash":")" HIDDEN
                     R"(","securityAnswer":")" HIDDEN R"(","signature":")" HIDDEN
                     R"(","authenticationKey":")" HIDDEN R"(","client_secret":")" HIDDEN
                     R"(","n":"v"})"},
        SanitizeCase{"AuthorizationAndCookieMembers",
                     R"({"headers":{"Authorization":"Bearer a","Cookie":"s=1","Accept":"*/*"}})",
                     R"({"headers":{"Authorization":")" HIDDEN R"(","Cookie":")" HIDDEN
                     R"(","Accept":"*/*"}})"},
        SanitizeCase{"AnyHeaderNameAnySpacing",
                     "authorization:Bearer a\r\nX-Refresh-Token :  r\r\nX-Request-Id: 7\r\n"
                     "  Api-Key:\tk\r\n",
                     "authorization:" HIDDEN "\nX-Refresh-Token :  " HIDDEN "\nX-Request-Id: 7\r\n"
                     "  Api-Key:\t" HIDDEN "\n"},
        SanitizeCase{"FoldedHeaderLineIsHiddenWhole", "Cookie: a=1;\r\n b=2\r\nHost: h\r\n",
                     "Cookie: " HIDDEN "\n " HIDDEN "\nHost: h\r\n"},
        SanitizeCase{"EmptyHeaderValueStays", "Cookie:\r\nHost: h", "Cookie:\r\nHost: h"},
        SanitizeCase{"FormNameWithPercentEscapes", "a=1&pass%77ord=p&user%5Fkey=k&b=2",
                     "a=1&pass%77ord=" HIDDEN "&user%5Fkey=" HIDDEN "&b=2"},
        SanitizeCase{"FormValueEndsAtARawQuote", "x='tok' token=ab'cd\"z",
                     "x='tok' token=" HIDDEN "\"z"},
        SanitizeCase{"JsonThreeLevelsDown",
                     R"({"a":"{\"b\":\"{\\\"c\\\":\\\"{\\\\\\\"pwd\\\\\\\":\\\\\\\"S\\\\\\\"}\\\"}\"}"})",
                     R"({"a":"{\"b\":\"{\\\"c\\\":\\\"{\\\\\\\"pwd\\\\\\\":\\\\\\\")" HIDDEN
                     R"(\\\\\\\"}\\\"}\"}"})"},
        SanitizeCase{"QuotesWrittenAsUnicodeEscapes",
                     R"({"note":"{\u0022token\u0022:\u0022S\u0022}"})",
                     R"({"note":"{\"token\":\")" HIDDEN R"(\"}"})"},
        SanitizeCase{"HeaderLinesHeldInAString",
                     R"({"request":"GET / HTTP/1.1\r\nX-Auth-Token: S\r\nHost: h"})",
                     R"({"request":"GET / HTTP/1.1\r\nX-Auth-Token: )" HIDDEN R"(\nHost: h"})"},
        SanitizeCase{"UrlPasswordInAnXmlRpcString",
                     "<value><string>https://u:S@h.zantrel.test/x</string></value>",
                     "<value><string>https://u:" HIDDEN "@h.zantrel.test/x</string></value>"},
        SanitizeCase{"UrlWithEscapedSlashesAndAt",
                     R"({"uri":"https:\u002f\u002fu:S\u0040h\u002fx"})",
                     R"({"uri":"https://u:)" HIDDEN R"(@h/x"})"},
        // A stray quote earlier on the line shifts where strings start; the name right
        // before a colon is still read.
        SanitizeCase{"StrayQuoteBeforeAMember", "say \" then \"password\": \"S\", \"n\": 1",
                     "say \" then \"password\":\"" HIDDEN "\", \"n\": 1"},
        SanitizeCase{"EmptyContainersAndLiteralsStay",
                     R"({"keys":[],"tokens":{ },"secret":false,"id":5})",
                     R"({"keys":[],"tokens":{ },"secret":false,"id":5})"},
        SanitizeCase{"BareWordValueHidden", "{\"token\": abc def, \"n\": 1}",
                     "{\"token\":\"" HIDDEN "\", \"n\": 1}"},
        SanitizeCase{"NothingToHide", "GET /v2/info HTTP/1.1\nHost: api\n",
                     "GET /v2/info HTTP/1.1\nHost: api\n"}),
    [](const auto& info) { return info.param.name; });

// ---- The rule, by property: wherever a secret is planted under a secret name, in whatever
// text, escaped, nested in JSON strings or cut short, no part of it shows; what stands
// beside it (names, ids, URLs without a password) stays.

using zt::testing::kSecretStart;
using zt::testing::SecretPlanter;

// Texts of their own lines around the plant, some of them broken on purpose.
constexpr std::array<std::string_view, 6> kAround = {
    "", "ETag: \"abc\n", "trailing backslash \\\n", "{\"n\":\"cut\n", "[1,2]\n", "x=1&y=2\n"};

std::string JsonMemberPlant(SecretPlanter& plant) {
  std::string name = plant.JsonString(plant.SecretName("_-. "), /*escape_letters=*/true);
  std::string secret = plant.JsonString((plant.OneIn(2) ? "Bearer " : "") + plant.Secret());
  static constexpr std::array<std::string_view, 4> kShapes = {"%", "[%]", "{\"v\":%,\"n\":1}",
                                                              "[1,{\"a\":[%]}]"};
  std::string value(plant.Any(kShapes));
  value.replace(value.find('%'), 1, secret);
  return "{\"id\":7," + plant.JsonSpace() + "\"hostname\":\"vis-host\"," + name + plant.JsonSpace() +
         ":" + plant.JsonSpace() + value + ",\"name\":\"n\"}";
}

std::string HeaderPlant(SecretPlanter& plant) {
  static constexpr std::array<std::string_view, 3> kBefore = {"", " ", "\t"};
  static constexpr std::array<std::string_view, 4> kAfter = {"", " ", "  ", "\t"};
  return "GET /v1/x HTTP/1.1\r\nHost: vis-host\r\n" + plant.SecretName("-_") +
         std::string(plant.Any(kBefore)) + ":" + std::string(plant.Any(kAfter)) +
         (plant.OneIn(2) ? "Bearer " : "") + plant.Secret() + "\r\nAccept: */*\r\n\r\n";
}

std::string FormPlant(SecretPlanter& plant) {
  std::string name;
  for (char c : plant.SecretName("_-.")) {
    if (plant.OneIn(4)) {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
      name += escape;
    } else {
      name += c;
    }
  }
  static constexpr std::array<std::string_view, 4> kEnds = {"&scope=vis-host", " vis-host",
                                                            "\"vis-host", "\r\nvis-host"};
  return "grant_type=x&" + name + "=" + plant.Secret() + std::string(plant.Any(kEnds));
}

std::string UrlPlant(SecretPlanter& plant) {
  std::string url = "https://vis-user:" + plant.Secret() + "@vis-host.zantrel.test/v1?id=2";
  switch (plant.Pick(3)) {
    case 0: return "see " + url + " now";
    case 1: return "<value><string>" + url + "</string></value>";
    default: return "{\"uri\":" + plant.JsonString(url) + "}";
  }
}

TEST(SanitizeProperty, APlantedSecretNeverShows) {
  SecretPlanter plant(20240611);
  int failures = 0;
  for (int round = 0; round < 20000 && failures < 5; ++round) {
    std::string text;
    switch (plant.Pick(4)) {
      case 0: text = JsonMemberPlant(plant); break;
      case 1: text = HeaderPlant(plant); break;
      case 2: text = FormPlant(plant); break;
      default: text = UrlPlant(plant); break;
    }
    for (int depth = plant.Pick(4); depth > 0; --depth) {
      text = "{\"note\":" + plant.JsonString(text) + ",\"id\":1}";
    }
    text = std::string(plant.Any(kAround)) + text + "\n" + std::string(plant.Any(kAround));
    bool cut = plant.OneIn(3);
    if (cut) {
      std::size_t from = text.find(kSecretStart) + kSecretStart.size();
      text.resize(from + static_cast<std::size_t>(plant.Pick(static_cast<int>(text.size() - from) + 1)));
    }
    std::string masked = cut ? SanitizeCutShort(text) : Sanitize(text);
    bool leaked = masked.find(kSecretStart) != std::string::npos;
    bool kept = cut || masked.find("vis-host") != std::string::npos;
    if (!leaked && kept) continue;
    ++failures;
    ADD_FAILURE() << (leaked ? "leaked" : "lost what stays") << (cut ? " (cut)" : "") << "\n  in:  "
                  << text << "\n  out: " << masked;
  }
}

}  // namespace
}  // namespace zt::sdk::trace
