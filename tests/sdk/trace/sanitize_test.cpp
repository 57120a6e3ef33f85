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
  bool cut = false;  // masked as a text cut short
};

// Rows print as their names.
void PrintTo(const SanitizeCase& row, std::ostream* out) { *out << row.name; }

class SanitizeTest : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeTest, MasksCredentials) {
  const SanitizeCase& row = GetParam();
  EXPECT_EQ(row.cut ? SanitizeCutShort(row.in) : Sanitize(row.in), row.out);
}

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
        SanitizeCase{
            "JsonThreeLevelsDown",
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
                     "GET /v2/info HTTP/1.1\nHost: api\n"},
        // Short words count as words of the name only, "auth" as its last word only.
        SanitizeCase{"SecretWordsOfTheirOwn",
                     R"({"otp":"a","jwt":"b","session":"c","X-Sig":"d","basicAuth":"e",)"
                     R"("otp_code":"f","sessionId":"g","X-Auth-User":"u","authenticate":"v",)"
                     R"("assignee":"w","bootProfile":"x","author":"y"})",
                     R"({"otp":")" HIDDEN R"(","jwt":")" HIDDEN R"(","session":")" HIDDEN
                     R"(","X-Sig":")" HIDDEN R"(","basicAuth":")" HIDDEN R"(","otp_code":")" HIDDEN
                     R"(","sessionId":")" HIDDEN R"(","X-Auth-User":"u","authenticate":"v",)"
                     R"("assignee":"w","bootProfile":"x","author":"y"})"},
        SanitizeCase{"SecretWordsInHeadersAndQueries",
                     "GET /v1/file?sig=S1&expires=5 HTTP/1.1\r\nX-Sig: S2\r\nX-Auth: S3\r\n"
                     "X-Session-Id: S4\r\nX-Auth-User: u\r\n",
                     "GET /v1/file?sig=" HIDDEN "&expires=5 HTTP/1.1\r\nX-Sig: " HIDDEN
                     "\nX-Auth: " HIDDEN "\nX-Session-Id: " HIDDEN "\nX-Auth-User: u\r\n"},
        // The name a value has is held in a sibling, before or after it.
        SanitizeCase{
            "NamesHeldInValues",
            R"([{"name":"rootPassword","value":"S1","id":1},{"Value":"S2","Key":"X-Auth-Token"},)"
            R"({"key":"adminPassword","value":{"a":"S3"}},{"name":"region","value":"us-south"}])",
            R"([{"name":"rootPassword","value":")" HIDDEN R"(","id":1},{"Value":")" HIDDEN
            R"(","Key":")" HIDDEN R"("},{"key":")" HIDDEN R"(","value":")" HIDDEN
            R"("},{"name":"region","value":"us-south"}])"},
        SanitizeCase{
            "EndpointsShowTheirUrls",
            R"({"authorization_endpoint":"https://login.zantrel.test","token_endpoint":)"
            R"("https://iam.zantrel.test/identity/token","tokenUrl":"https:\/\/iam.zantrel.test\/x"})",
            R"({"authorization_endpoint":"https://login.zantrel.test","token_endpoint":)"
            R"("https://iam.zantrel.test/identity/token","tokenUrl":"https:\/\/iam.zantrel.test\/x"})"},
        SanitizeCase{
            "EndpointsWithAUserPartOrNoUrlHidden",
            R"({"authorization_endpoint":"https://u:p@login.zantrel.test","token_endpoint":"S",)"
            R"("tokenUrl":"https://S@iam.zantrel.test"})",
            R"({"authorization_endpoint":")" HIDDEN R"(","token_endpoint":")" HIDDEN
            R"(","tokenUrl":")" HIDDEN R"("})"},
        SanitizeCase{"HeaderLinesEndingInABareCarriageReturn",
                     "Host: h\rAuthorization: Bearer S\rCookie: a=1\r b=2\rAccept: */*\r\n",
                     "Host: h\rAuthorization: " HIDDEN "\rCookie: " HIDDEN "\r " HIDDEN
                     "\rAccept: */*\r\n"},
        SanitizeCase{"HeaderQuotedInAMessage",
                     "request failed: Authorization: Bearer S\n"
                     R"({"message":"call failed: X-Auth-Token: T","id":1})",
                     "request failed: Authorization: " HIDDEN "\n"
                     R"({"message":"call failed: X-Auth-Token: )" HIDDEN R"(","id":1})"},
        SanitizeCase{"FormValueAfterABlankOrInQuotes",
                     R"(a password= S1 b<string apiKey="S2" id="7"/> c passcode = 'S3' d)",
                     R"(a password= )" HIDDEN R"( b<string apiKey=")" HIDDEN
                     R"(" id="7"/> c passcode = ')" HIDDEN R"(' d)"},
        SanitizeCase{"QueryEndingAJsonStringStays",
                     R"({"next":"https://h.zantrel.test/v1?token=","n":1})",
                     R"({"next":"https://h.zantrel.test/v1?token=","n":1})"},
        // An element's content is hidden to its first end tag.
        SanitizeCase{"XmlElementsAndAttributesWithSecretNames",
                     "<login><password>S1</password><apiKey><string>S2</string></apiKey>"
                     "<user name=\"u\" token='S3'/><key/></login>",
                     "<login><password>" HIDDEN "</password><apiKey>" HIDDEN "</string></apiKey>"
                     "<user name=\"u\" token='" HIDDEN "'/><key/></login>"},
        SanitizeCase{"UrlUserParts",
                     "https://u:pa/ss@h.zantrel.test/x https://u:p#s?s@h.zantrel.test "
                     "https://TOKEN@h.zantrel.test/x https://h.zantrel.test:8443/a@b",
                     "https://u:" HIDDEN "@h.zantrel.test/x https://u:" HIDDEN "@h.zantrel.test "
                     "https://" HIDDEN "@h.zantrel.test/x https://h.zantrel.test:8443/a@b"},
        // A connection string names the members of a cluster after its user part.
        SanitizeCase{"UrlUserPartsBeforeAListOfHosts",
                     "db://admin:S1@h1.example.test:1,h2.example.test:2/app?x=1 "
                     "q://u:S2@[::1]:5671,[::2]:5671/v db://u:S/3@h1,[fe80::1%25eth0]:2 "
                     R"({"uri":"q:\/\/u:S4@h1:1,h2:2\/v"} db://TOKEN@h1,h2:2/app)",
                     "db://admin:" HIDDEN "@h1.example.test:1,h2.example.test:2/app?x=1 "
                     "q://u:" HIDDEN "@[::1]:5671,[::2]:5671/v db://u:" HIDDEN
                     "@h1,[fe80::1%25eth0]:2 "
                     R"({"uri":"q://u:)" HIDDEN R"(@h1:1,h2:2/v"} db://)" HIDDEN "@h1,h2:2/app"},
        SanitizeCase{"ListsOfHostsWithoutAUserPartStay",
                     "db://h1.example.test:1,h2.example.test:2/a@b https://[::1]:8443/a@b",
                     "db://h1.example.test:1,h2.example.test:2/a@b https://[::1]:8443/a@b"},
        // Hosts that only the authority up to its path shows, as the masker always read it:
        // none, one beyond ASCII, one after a user name that holds an "@".
        SanitizeCase{"UrlUserPartsTheAuthorityShows",
                     "db://u:S1@/app?host=/run https://u:S2@b\u00FCcher.example.test/x "
                     "https://ann@mail.example.test:S3@h.example.test/x",
                     "db://u:" HIDDEN "@/app?host=/run https://u:" HIDDEN
                     "@b\u00FCcher.example.test/x https://ann@mail.example.test:" HIDDEN
                     "@h.example.test/x"},
        SanitizeCase{"UrlPasswordOfDigitsCutShort", "see https://u:1234", "see https://u:" HIDDEN,
                     /*cut=*/true},
        // Generated passwords begin with digits and hold "/" often: read as a port and a path,
        // they would show.
        SanitizeCase{"UrlPasswordsThatBeginWithDigits",
                     "db://admin:12/Ab+cS1@h1.example.test:1,h2.example.test:2/app?x=1 "
                     "db://admin:12#S2@h1:1,h2:2/app db://admin:12?S3@h1/app "
                     "db://u:4242424242/S4@h1:1,h2:2/x",
                     "db://admin:" HIDDEN "@h1.example.test:1,h2.example.test:2/app?x=1 "
                     "db://admin:" HIDDEN "@h1:1,h2:2/app db://admin:" HIDDEN "@h1/app "
                     "db://u:" HIDDEN "@h1:1,h2:2/x"},
        // Before a host with a port, no host (a local socket), a host beyond ASCII, after a
        // user name that holds an "@" (hidden with it: it may as well be a token), in JSON.
        // An HTTP client reads the https ones as a host, a port and a path: they hold no
        // password there.
        SanitizeCase{"UrlPasswordsThatBeginWithDigitsBeforeAnyAuthority",
                     "db://u:12/S1@h1:5432 db://u:12/S2@/app?host=/run "
                     "https://u:443/S3@b\u00FCcher.example.test/x "
                     "https://ann@mail.example.test:12/S4@h.example.test/x "
                     R"({"uri":"q:\/\/u:5671\/S5@[::1]:5671,[::2]:5671\/v"})",
                     "db://u:" HIDDEN "@h1:5432 db://u:" HIDDEN "@/app?host=/run "
                     "https://u:443/S3@b\u00FCcher.example.test/x "
                     "https://" HIDDEN "@mail.example.test:12/S4@h.example.test/x "
                     R"({"uri":"q://u:)" HIDDEN R"(@[::1]:5671,[::2]:5671/v"})"},
        SanitizeCase{"ConnectionStringPasswordsThatBeginWithDigitsBeforeAHost",
                     "db://u:443/S3@b\u00FCcher.example.test/x "
                     "amqps://ann@mail.example.test:12/S4@h.example.test/x",
                     "db://u:" HIDDEN "@b\u00FCcher.example.test/x amqps://" HIDDEN
                     "@h.example.test/x"},
        // A password that holds "/" before no host (a local socket) or after a user name that
        // holds an "@"; an "@" and no host inside a password do not end it.
        SanitizeCase{"UrlPasswordsWithSlashesBeforeNoHostOrAfterAUserNameWithAnAt",
                     "https://ann@mail.example.test:S/1@h.example.test/x db://u:S/2@/app?host=/run "
                     "db://u:S3@/x@h1/app",
                     "https://ann@mail.example.test:" HIDDEN "@h.example.test/x db://u:" HIDDEN
                     "@/app?host=/run db://u:" HIDDEN "@h1/app"},
        // Hosts that the host reading refuses, as a connection string may name them all the
        // same, end a password as the hosts it reads do, whatever the password begins with or
        // holds: one of each shape (an empty member, a port alone, a trailing comma, ";" or
        // "!" between hosts).
        SanitizeCase{"UrlPasswordsBeforeHostsJoinedBySemicolons",
                     "db://admin:12/S3cr3t@h1.example.test:1;h2.example.test:2/app "
                     "db://admin:S1@h1.example.test:1;h2.example.test:2/app",
                     "db://admin:" HIDDEN "@h1.example.test:1;h2.example.test:2/app "
                     "db://admin:" HIDDEN "@h1.example.test:1;h2.example.test:2/app"},
        SanitizeCase{"UrlPasswordsBeforeHostsWithAnEmptyMember",
                     "db://admin:12/S1@h1:1,,h2:2/app redis://u:6379?S2@h1:1,,h2:2",
                     "db://admin:" HIDDEN "@h1:1,,h2:2/app redis://u:" HIDDEN "@h1:1,,h2:2"},
        SanitizeCase{"UrlPasswordsBeforeHostsWithAPortAlone",
                     "db://admin:12#S1@h1:1,:2/app amqps://u:5671/S2@[::1]:5671,:5672/v",
                     "db://admin:" HIDDEN "@h1:1,:2/app amqps://u:" HIDDEN "@[::1]:5671,:5672/v"},
        SanitizeCase{"UrlPasswordsBeforeHostsWithATrailingComma",
                     "db://admin:12?S1@h1:1,h2:2,/app db://u:4242424242/S2@h1,h2,",
                     "db://admin:" HIDDEN "@h1:1,h2:2,/app db://u:" HIDDEN "@h1,h2,"},
        SanitizeCase{"UrlPasswordsBeforeHostsJoinedByExclamationMarks",
                     "db://admin:12/S1@h1:1!h2:2/app db://u:12/S2@h1!h2",
                     "db://admin:" HIDDEN "@h1:1!h2:2/app db://u:" HIDDEN "@h1!h2"},
        // In JSON, after a user name that holds an "@" (hidden with it), holding "/" or "#"
        // after a letter, and in a text no HTTP client reads as a URL.
        SanitizeCase{"UrlPasswordsBeforeRefusedHostsAnywhere",
                     R"({"uri":"q:\/\/u:5671\/S1@[::1]:5671;[::2]:5671\/v"} )"
                     "db://ann@mail.example.test:12/S2@h1;h2/app db://u:S/3@h1:1;h2:2/app "
                     "db://u:S#4@h1:1,,h2:2 https://u:S/5@h1;h2/x",
                     R"({"uri":"q://u:)" HIDDEN R"(@[::1]:5671;[::2]:5671/v"} )"
                     "db://" HIDDEN "@h1;h2/app db://u:" HIDDEN "@h1:1;h2:2/app db://u:" HIDDEN
                     "@h1:1,,h2:2 https://u:" HIDDEN "@h1;h2/x"},
        SanitizeCase{"UrlPasswordBeforeRefusedHostsCutShort", "see db://u:12/S1@h1:1;h2.exa",
                     "see db://u:" HIDDEN "@h1:1;h2.exa", /*cut=*/true},
        // A user name alone (a token, most often) before such hosts is hidden as before one
        // host, under any scheme (no HTTP client reads a host there): one of each shape.
        SanitizeCase{"UrlTokensBeforeHostsJoinedBySemicolons",
                     "db://S3cr3t@h1;h2/app db://S3cr3t@h1.example.test:1;h2.example.test:2/app",
                     "db://" HIDDEN "@h1;h2/app db://" HIDDEN
                     "@h1.example.test:1;h2.example.test:2/app"},
        SanitizeCase{"UrlTokenBeforeHostsWithAnEmptyMember", "db://S3cr3t@h1:1,,h2:2/app",
                     "db://" HIDDEN "@h1:1,,h2:2/app"},
        SanitizeCase{"UrlTokenBeforeHostsJoinedByExclamationMarks", "db://S3cr3t@h1!h2/app",
                     "db://" HIDDEN "@h1!h2/app"},
        SanitizeCase{"UrlTokenBeforeHostsWithATrailingComma", "redis://S3cr3t@h1:1,h2:2,/0",
                     "redis://" HIDDEN "@h1:1,h2:2,/0"},
        SanitizeCase{"UrlTokenBeforeHostsWithAPortAlone", "amqps://S3cr3t@[::1]:5671,:5672/v",
                     "amqps://" HIDDEN "@[::1]:5671,:5672/v"},
        SanitizeCase{
            "UrlTokensBeforeRefusedHostsUnderWebSchemes",
            "git+https://S3cr3t@h1.example.test;h2.example.test/r https://S3cr3t@h1;h2/app",
            "git+https://" HIDDEN "@h1.example.test;h2.example.test/r https://" HIDDEN
            "@h1;h2/app"},
        // In JSON, escaped or under an endpoint's name, and in an XML-RPC string.
        SanitizeCase{"UrlTokensBeforeRefusedHostsAnywhere",
                     R"({"uri":"q:\/\/S3cr3t@[::1]:5671;[::2]:5671\/v","tokenUrl":"db://S@h1;h2"} )"
                     "<value><string>db://S3cr3t@h1:1,,h2:2/app</string></value>",
                     R"({"uri":"q://)" HIDDEN R"(@[::1]:5671;[::2]:5671/v","tokenUrl":")" HIDDEN
                     R"("} )"
                     "<value><string>db://" HIDDEN "@h1:1,,h2:2/app</string></value>"},
        // A colon in them may as well start the password of a user name that holds the "@":
        // all up to the "@" that ends it is hidden; so in a text cut short after them. A port
        // and a path before a lone host are the path's, as they are after one host.
        SanitizeCase{"UrlTokensBeforeRefusedHostsWithAColonAndAnAtInThePath",
                     "db://S3cr3t@h1:1;h2:2/users/ann@mail.example.test/keys "
                     "https://S3cr3t@h1;h2:8443/a@b",
                     "db://" HIDDEN "@mail.example.test/keys https://" HIDDEN "@h1;h2:8443/a@b"},
        SanitizeCase{"UrlTokenBeforeRefusedHostsWithAColonCutShort", "see db://S3cr3t@h1:1;h2:2/ap",
                     "see db://" HIDDEN, /*cut=*/true},
        SanitizeCase{"UrlTokensBeforeRefusedHostsCutShort",
                     R"(see db://S3cr3t@h1:1;h2.exa {"uri":"q:\/\/S3cr3t@h1!h2.ex)",
                     R"(see db://)" HIDDEN R"(@h1:1;h2.exa {"uri":"q://)" HIDDEN R"(@h1!h2.ex)",
                     /*cut=*/true},
        // So is one before ports alone, the host left to the default.
        SanitizeCase{"UrlTokensBeforePortsAlone",
                     "db://S3cr3t@:1,:2/app redis://S3cr3t@:6379/0 https://S3cr3t@:1;:2/x",
                     "db://" HIDDEN "@:1,:2/app redis://" HIDDEN "@:6379/0 https://" HIDDEN
                     "@:1;:2/x"},
        // A key as the user name with an empty password ("curl -u KEY:") is hidden whole, as a
        // user name alone is: before one host, a list, hosts the host reading refuses, ports
        // alone; after a user name that holds an "@"; in JSON, escaped, and in XML-RPC.
        SanitizeCase{"UrlKeysWithAnEmptyPassword",
                     "https://S3cr3tU1:@h.example.test/v1 db://S3cr3tU2:@h1.example.test/app "
                     "redis://S3cr3tU3:@h1.example.test:1,h2.example.test:2/0 db://T:@h1;h2/app "
                     "https://T:@h1;h2/app db://S3cr3t:@:1,:2/app "
                     "https://ann@mail.example.test:@h.example.test/x",
                     "https://" HIDDEN "@h.example.test/v1 db://" HIDDEN "@h1.example.test/app "
                     "redis://" HIDDEN "@h1.example.test:1,h2.example.test:2/0 db://" HIDDEN
                     "@h1;h2/app https://" HIDDEN "@h1;h2/app db://" HIDDEN
                     "@:1,:2/app https://" HIDDEN "@h.example.test/x"},
        SanitizeCase{"UrlKeysWithAnEmptyPasswordAnywhere",
                     R"({"uri":"https:\/\/S3cr3t:@h.example.test\/v1","tokenUrl":"db://S:@h1;h2"} )"
                     "<value><string>amqps://S3cr3t:@[::1]:5671,[::2]:5671/v</string></value>",
                     R"({"uri":"https://)" HIDDEN R"(@h.example.test/v1","tokenUrl":")" HIDDEN
                     R"("} )"
                     "<value><string>amqps://" HIDDEN "@[::1]:5671,[::2]:5671/v</string></value>"},
        // A password that begins with "@" may as well be an empty one's end, before hosts the
        // host reading refuses and a path that holds an "@": the user name is hidden with it;
        // so in a text cut short after that "@".
        SanitizeCase{"UrlKeysWithAnEmptyPasswordAndAnAtInThePath",
                     "db://S3cr3t:@h1;h2/users/ann@mail.example.test/keys https://T:@h1!h2/a@b",
                     "db://" HIDDEN "@mail.example.test/keys https://" HIDDEN "@b"},
        SanitizeCase{"UrlKeysWithAnEmptyPasswordCutShort",
                     "see db://T:@h1;h2.exa db://S3cr3t:@h1;h2/us",
                     "see db://" HIDDEN "@h1;h2.exa db://" HIDDEN, /*cut=*/true},
        // A user part with an empty user name holds nothing to hide.
        SanitizeCase{"UrlWithAnEmptyUserPartStays", "https://:@h.example.test/v1",
                     "https://:@h.example.test/v1"},
        // No user name starts with a bracket: hosts alone that begin with an address in
        // brackets, joined in any way, show whole, an "@" in their path too, cut short too.
        SanitizeCase{"BracketedHostListsWithoutAUserPartStay",
                     "db://[::1];[::2]/users/ann@mail.example.test https://[::1];[::2]/a@b "
                     "db://[::1]:1;[::2]:2/@scope/pkg q://[fd00::1],,[fd00::2]/x@h1/app",
                     "db://[::1];[::2]/users/ann@mail.example.test https://[::1];[::2]/a@b "
                     "db://[::1]:1;[::2]:2/@scope/pkg q://[fd00::1],,[fd00::2]/x@h1/app"},
        SanitizeCase{"BracketedHostListsWithoutAUserPartStayCutShort",
                     "see db://[::1];[::2]/users/ann@mail.exa",
                     "see db://[::1];[::2]/users/ann@mail.exa", /*cut=*/true},
        // Hosts alone have no user part, whichever way they are joined: an "@" after them is
        // their path's.
        SanitizeCase{"RefusedHostListsWithoutAUserPartStay",
                     "db://h1;h2/a@b db://h1:1,h2:2/a@b db://h1!h2,/@scope/pkg "
                     "ann@h1;h2:repo https://h.example.test:8443/users/ann@h1;h2/keys",
                     "db://h1;h2/a@b db://h1:1,h2:2/a@b db://h1!h2,/@scope/pkg "
                     "ann@h1;h2:repo https://h.example.test:8443/users/ann@h1;h2/keys"},
        // A port and a path read as a user part only before what can only be an authority: a
        // lone host that ends the URL, or an "@" in a query, is the path's; so is a URL cut
        // short after its port, which a password of digits cut there cannot be told from.
        SanitizeCase{"APortAndAPathBeforeALoneHostStay",
                     "https://h.example.test:8443/a@b https://[::1]:8443/a@b/c "
                     "https://h.example.test:8443/v1/users?email=ann@example.test&x=1",
                     "https://h.example.test:8443/a@b https://[::1]:8443/a@b/c "
                     "https://h.example.test:8443/v1/users?email=ann@example.test&x=1"},
        // Every HTTP client ends the authority of an http, https, ws or wss URL at its first
        // "/", "?" or "#": an "@" after it, as in an e-mail address in a REST path, is no
        // password's, whatever follows it.
        SanitizeCase{"HttpUrlsWithAnAtAfterTheirPathStartShowWhole",
                     "https://h.example.test:8443/users/ann@mail.example.test/keys "
                     "https://h.example.test:8443/v1/@scope/pkg "
                     "https://h.example.test:8443/users/@me/repos "
                     "http://127.0.0.1:8080/users/u@example.test?x=1 "
                     "http://h.example.test:80/a?email=x@y.test#top "
                     "https://h.example.test:8443/a@b/c",
                     "https://h.example.test:8443/users/ann@mail.example.test/keys "
                     "https://h.example.test:8443/v1/@scope/pkg "
                     "https://h.example.test:8443/users/@me/repos "
                     "http://127.0.0.1:8080/users/u@example.test?x=1 "
                     "http://h.example.test:80/a?email=x@y.test#top "
                     "https://h.example.test:8443/a@b/c"},
        SanitizeCase{"RequestLineWithAnAtInItsPathShowsWhole",
                     "REQUEST: GET https://api.zt.localhost:8443/v2/users/ann@example.test/spaces",
                     "REQUEST: GET https://api.zt.localhost:8443/v2/users/ann@example.test/spaces"},
        SanitizeCase{
            "WebSocketsAndSchemesInCapitalsAndEscapedInJsonShowWhole",
            "wss://h.example.test:443/@me/feed ws://[::1]:8080/u/a@b/c "
            "HTTPS://h.example.test:8443/a@b:1/c "
            R"({"url":"https:\/\/h.example.test:8443\/users\/ann@mail.example.test\/keys"} )"
            "<value><string>http://h.example.test:80/a?email=x@y.test</string></value>",
            "wss://h.example.test:443/@me/feed ws://[::1]:8080/u/a@b/c "
            "HTTPS://h.example.test:8443/a@b:1/c "
            R"({"url":"https:\/\/h.example.test:8443\/users\/ann@mail.example.test\/keys"} )"
            "<value><string>http://h.example.test:80/a?email=x@y.test</string></value>"},
        SanitizeCase{"HttpUrlsWithAnAtAfterTheirPathStartShowWholeCutShort",
                     "see https://h.example.test:8443/users/ann@mail.example.test/ke",
                     "see https://h.example.test:8443/users/ann@mail.example.test/ke",
                     /*cut=*/true},
        // The user part before the host is still hidden; a text no HTTP client reads as a URL
        // (no host and port before the first "/", "?" or "#"), and connection strings of other
        // schemes, are read as before.
        SanitizeCase{
            "HttpUrlsHideTheUserPartBeforeTheirHost",
            "https://u:S1@h.example.test/ https://u:S2@h.example.test:8443/users/a@b/c "
            "wss://TOKEN@h.example.test:443/@me/feed https://u:4242424242/S3@h.example.test/x "
            "db://h.example.test:8443/users/ann@mail.example.test/keys "
            "xhttps://h.example.test:8443/users/ann@mail.example.test/keys",
            "https://u:" HIDDEN "@h.example.test/ https://u:" HIDDEN
            "@h.example.test:8443/users/a@b/c wss://" HIDDEN
            "@h.example.test:443/@me/feed https://u:" HIDDEN "@h.example.test/x "
            "db://h.example.test:" HIDDEN "@mail.example.test/keys xhttps://h.example.test:" HIDDEN
            "@mail.example.test/keys"},
        SanitizeCase{"APortAndAPathCutShortStayButNoPasswordThatCannotBeAPort",
                     "see https://h.example.test:8443/v1/items db://u:4242424242/S",
                     "see https://h.example.test:8443/v1/items db://u:" HIDDEN, /*cut=*/true},
        // The record readers take the KELVIN SIGN for k and the LONG S for s, raw or escaped.
        SanitizeCase{"NamesSpeltWithTheLettersTheReadersFold",
                     R"({"pa\u017f\u017fword":"S1","api\u212Aey":"S2","\u212Aind":"vm",)"
                     "\"pa\u017F\u017Fword\":\"S3\",\"\u017Fize\":2}\n"
                     "api%E2%84%AAey=S4&x=1 <\u212Aey>S5</\u212Aey>",
                     R"({"pa\u017f\u017fword":")" HIDDEN R"(","api\u212Aey":")" HIDDEN
                     R"(","\u212Aind":"vm",)"
                     "\"pa\u017F\u017Fword\":\"" HIDDEN "\",\"\u017Fize\":2}\n"
                     "api%E2%84%AAey=" HIDDEN "&x=1 <\u212Aey>" HIDDEN "</\u212Aey>"}),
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
  return "{\"id\":7," + plant.JsonSpace() + "\"hostname\":\"vis-host\"," + name +
         plant.JsonSpace() + ":" + plant.JsonSpace() + value + ",\"name\":\"n\"}";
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

// A URL as the trace meets it: in text, in an XML-RPC string or in a JSON string.
std::string UrlInABody(SecretPlanter& plant, const std::string& url) {
  switch (plant.Pick(3)) {
    case 0:
      return "see " + url + " now";
    case 1:
      return "<value><string>" + url + "</string></value>";
    default:
      return "{\"uri\":" + plant.JsonString(url) + "}";
  }
}

std::string UrlPlant(SecretPlanter& plant) {
  return UrlInABody(plant, "https://vis-user:" + plant.Secret() + "@vis-host.zantrel.test/v1?id=2");
}

// The planted text in JSON notes up to `depths` - 1 deep, between texts around it, and in one round
// of three cut short after the secret's start when the plant allows: whether the masked text shows
// none of the secret and keeps `stays` (a failure added when it does not).
bool MasksThePlant(SecretPlanter& plant, std::string text, bool cut_allowed, std::string_view stays,
                   int depths = 3) {
  for (int depth = plant.Pick(depths); depth > 0; --depth) {
    text = "{\"note\":" + plant.JsonString(text) + ",\"id\":1}";
  }
  text = std::string(plant.Any(kAround)) + text + "\n" + std::string(plant.Any(kAround));
  bool cut = cut_allowed && plant.OneIn(3);
  if (cut) {
    std::size_t from = text.find(kSecretStart) + kSecretStart.size();
    text.resize(from +
                static_cast<std::size_t>(plant.Pick(static_cast<int>(text.size() - from) + 1)));
  }
  std::string masked = cut ? SanitizeCutShort(text) : Sanitize(text);
  bool leaked = masked.find(kSecretStart) != std::string::npos;
  bool kept = cut || masked.find(stays) != std::string::npos;
  if (!leaked && kept) return true;
  ADD_FAILURE() << (leaked ? "leaked" : "lost what stays") << (cut ? " (cut)" : "")
                << "\n  in:  " << text << "\n  out: " << masked;
  return false;
}

TEST(SanitizeProperty, APlantedSecretNeverShows) {
  SecretPlanter plant(20240611);
  int failures = 0;
  for (int round = 0; round < 20000 && failures < 5; ++round) {
    std::string text;
    switch (plant.Pick(4)) {
      case 0:
        text = JsonMemberPlant(plant);
        break;
      case 1:
        text = HeaderPlant(plant);
        break;
      case 2:
        text = FormPlant(plant);
        break;
      default:
        text = UrlPlant(plant);
        break;
    }
    if (!MasksThePlant(plant, text, true, "vis-host", 4)) ++failures;
  }
}

// ---- The classes a table of hostile texts still found, by property: secret words of their
// own, names held in values, form values after a blank or in quotes, XML element and
// attribute names, header lines ending in a bare CR or quoted in a message, and URL user
// parts that hold "/", "#", "?" or "@", or a token as the user name.

std::string WordSecret(SecretPlanter& plant) {
  return (plant.OneIn(2) ? "Bearer " : "") + plant.Secret();
}

std::string NamedByASibling(SecretPlanter& plant, bool name_first) {
  static constexpr std::array<std::string_view, 4> kNaming = {"name", "key", "Name", "Key"};
  static constexpr std::array<std::string_view, 2> kValue = {"value", "Value"};
  std::string name =
      "\"" + std::string(plant.Any(kNaming)) + "\":" + plant.JsonSpace() +
      plant.JsonString(plant.OneIn(2) ? plant.SecretName("_-") : plant.SecretWordName("_-"));
  std::string secret = plant.JsonString(plant.Secret());
  std::string value = "\"" + std::string(plant.Any(kValue)) + "\"" + plant.JsonSpace() + ":" +
                      (plant.OneIn(3) ? "[" + secret + "]" : secret);
  return "{\"hostname\":\"vis-host\"," + (name_first ? name + "," + value : value + "," + name) +
         "}";
}

std::string QuotedFormPlant(SecretPlanter& plant) {
  std::string name = plant.SecretName("_-");
  const std::string secret = plant.Secret();
  switch (plant.Pick(4)) {
    case 0:
      return "x " + name + "= " + secret + " vis-host";
    case 1:
      return "x " + name + "=\"" + secret + "\" vis-host";
    case 2:
      return "x " + name + " = '" + secret + "' vis-host";
    default:
      return "<string id=\"vis-host\" " + name + "=\"" + secret + "\">x</string>";
  }
}

std::string XmlElementPlant(SecretPlanter& plant) {
  std::string name = plant.OneIn(2) ? plant.SecretName("_-.") : plant.SecretWordName("_-.");
  std::string inside = plant.OneIn(2) ? plant.Secret() : "<string>" + plant.Secret() + "</string>";
  return "<host>vis-host</host><" + name + (plant.OneIn(2) ? " id=\"1\"" : "") + ">" + inside +
         "</" + name + ">";
}

std::string HeaderLinePlant(SecretPlanter& plant) {
  std::string name = plant.OneIn(2) ? plant.SecretName("-_") : plant.SecretWordName("-_");
  if (plant.OneIn(2)) {
    return "Host: vis-host\r" + name + ": " + WordSecret(plant) + "\rAccept: */*\r\n";
  }
  return "request to vis-host failed: " + name + ": " + WordSecret(plant);
}

std::string UserPartPlant(SecretPlanter& plant, bool* cut_allowed) {
  std::string secret = plant.Secret();
  *cut_allowed = true;
  if (plant.OneIn(3)) {
    *cut_allowed = false;  // a user name alone reads as a host until its "@"
    return "see https://" + secret + "@vis-host.zantrel.test/x now";
  }
  static constexpr std::array<std::string_view, 4> kInside = {"/", "#", "?", "@"};
  for (int count = 1 + plant.Pick(3); count > 0; --count) {
    secret.insert(static_cast<std::size_t>(3 + plant.Pick(static_cast<int>(secret.size()) - 2)),
                  plant.Any(kInside));
  }
  return "see https://vis-user:" + secret + "@vis-host.zantrel.test/v1?id=2 now";
}

TEST(SanitizeProperty, ThePlantsOfTheNewerClassesNeverShow) {
  SecretPlanter plant(20261217);
  int failures = 0;
  for (int round = 0; round < 20000 && failures < 5; ++round) {
    std::string text;
    bool cut_allowed = true;
    switch (plant.Pick(8)) {
      case 0:
        text = "{\"id\":7,\"hostname\":\"vis-host\"," +
               plant.JsonString(plant.SecretWordName("_-. ")) + plant.JsonSpace() + ":" +
               plant.JsonSpace() + plant.JsonString(WordSecret(plant)) + "}";
        break;
      case 1:
        text = "GET /v1/x?" + plant.SecretWordName("_-.") + "=" + plant.Secret() +
               "&host=vis-host HTTP/1.1\r\n" + plant.SecretWordName("-_") + ": " +
               WordSecret(plant) + "\r\n";
        break;
      case 2: {
        // A secret held before its name can only be told in the whole text.
        bool name_first = plant.OneIn(2);
        cut_allowed = name_first;
        text = NamedByASibling(plant, name_first);
        break;
      }
      case 3:
        text = QuotedFormPlant(plant);
        break;
      case 4:
        text = XmlElementPlant(plant);
        break;
      case 5:
        text = HeaderLinePlant(plant);
        break;
      default:
        text = UserPartPlant(plant, &cut_allowed);
        break;
    }
    if (!MasksThePlant(plant, text, cut_allowed, "vis-host")) ++failures;
  }
}

// ---- A user part before a list of hosts, as a connection string names the members of a
// cluster, by property: names, addresses in brackets (with a zone too), with a port or none.

std::string HostList(SecretPlanter& plant) {
  static constexpr std::array<std::string_view, 4> kHosts = {"vis-host%.example.test", "vis-host%",
                                                             "[fd00::%]", "[fe80::%%25eth0]"};
  static constexpr std::array<std::string_view, 4> kPorts = {"", ":1", ":5671", ":27017"};
  std::string hosts;
  for (int n = 1, count = 2 + plant.Pick(3); n <= count; ++n) {
    std::string host(plant.Any(kHosts));
    host.replace(host.find('%'), 1, std::to_string(n));
    hosts += (n == 1 ? "" : ",") + host + std::string(plant.Any(kPorts));
  }
  return hosts;
}

// The user part of a URL before `hosts`: a password, perhaps holding "/", "#", "?" or "@";
// a token as the user name; a password after a user name that holds an "@".
std::string UserPartBeforeHosts(SecretPlanter& plant, const std::string& hosts, bool* cut_allowed) {
  static constexpr std::array<std::string_view, 3> kSchemes = {"db://", "q://", "https://"};
  static constexpr std::array<std::string_view, 4> kPaths = {"", "/app", "/app?x=1", "/v#f"};
  std::string secret = plant.Secret();
  std::string user;
  *cut_allowed = false;  // a user name reads as a host until its "@"
  switch (plant.Pick(4)) {
    case 0:
      user = secret;
      break;
    case 1:
      user = "ann@mail.example.test:" + secret;
      break;
    default: {
      static constexpr std::array<std::string_view, 4> kInside = {"/", "#", "?", "@"};
      for (int count = plant.Pick(3); count > 0; --count) {
        secret.insert(static_cast<std::size_t>(3 + plant.Pick(static_cast<int>(secret.size()) - 2)),
                      plant.Any(kInside));
      }
      user = "vis-user:" + secret;
      *cut_allowed = true;
    }
  }
  return std::string(plant.Any(kSchemes)) + user + "@" + hosts + std::string(plant.Any(kPaths));
}

TEST(SanitizeProperty, AUserPartBeforeAListOfHostsNeverShows) {
  SecretPlanter plant(20270105);
  int failures = 0;
  for (int round = 0; round < 20000 && failures < 5; ++round) {
    const std::string hosts = HostList(plant);
    bool cut_allowed = true;
    std::string url = UserPartBeforeHosts(plant, hosts, &cut_allowed);
    const std::string text = UrlInABody(plant, url);
    if (!MasksThePlant(plant, text, cut_allowed, "@" + hosts)) ++failures;
  }
}

// ---- A password that begins with digits and "/", "?" or "#", as generated passwords often
// do, by property: before a list of hosts, one host with a port or a path, no host, after a
// user name that holds an "@"; cut short too where its digits cannot be a port. (In an https
// URL, digits that can be a port are one to every HTTP client, and the rest its path.)

// Digits, one of "/", "?" and "#", and the secret, perhaps holding more of them. (An "@"
// in it that a host follows ends it, as the other properties plant.)
std::string SecretAfterDigits(SecretPlanter& plant, bool* reads_as_a_port) {
  static constexpr std::array<std::string_view, 3> kInside = {"/", "?", "#"};
  *reads_as_a_port = plant.OneIn(2);
  std::string digits = *reads_as_a_port ? std::to_string(plant.Pick(65536))
                                        : "42" + std::to_string(10000000 + plant.Pick(90000000));
  std::string secret = plant.Secret();
  for (int count = plant.Pick(3); count > 0; --count) {
    secret.insert(static_cast<std::size_t>(3 + plant.Pick(static_cast<int>(secret.size()) - 2)),
                  plant.Any(kInside));
  }
  return digits + std::string(plant.Any(kInside)) + secret;
}

// What an authority is after the "@": a list of hosts, one host with a port (and perhaps a
// path) or with a path, or no host before a path (a local socket).
std::string AuthorityAfterTheUserPart(SecretPlanter& plant) {
  static constexpr std::array<std::string_view, 4> kPaths = {"", "/app", "/app?x=1", "/v#f"};
  static constexpr std::array<std::string_view, 3> kPorts = {":1", ":5432", ":27017"};
  static constexpr std::array<std::string_view, 3> kHosts = {"vis-host1", "vis-host1.example.test",
                                                             "[fd00::1]"};
  std::string path(plant.Any(kPaths));
  switch (plant.Pick(4)) {
    case 0:
      return HostList(plant) + path;
    case 1:
      return std::string(plant.Any(kHosts)) + std::string(plant.Any(kPorts)) + path;
    case 2:
      return std::string(plant.Any(kHosts)) + (path.empty() ? "?x=1" : path);
    default:
      return "/app?host=/run";
  }
}

// Whether the text that holds `url` masks as `url` shown as `shown`: unchanged when it is the
// same, else holding it (a string in which something is hidden is written anew).
bool ShowsTheUrl(const std::string& text, const std::string& url, const std::string& shown) {
  std::string masked = Sanitize(text);
  if (shown == url ? masked == text : masked.find(shown) != std::string::npos) return true;
  ADD_FAILURE() << "not shown as " << shown << "\n  in:  " << text << "\n  out: " << masked;
  return false;
}

TEST(SanitizeProperty, APasswordThatBeginsWithDigitsNeverShows) {
  static constexpr std::array<std::string_view, 3> kSchemes = {"db://", "q://", "https://"};
  static constexpr std::array<std::string_view, 2> kUsers = {"vis-user:", "ann@mail.example.test:"};
  SecretPlanter plant(20261218);
  int failures = 0;
  for (int round = 0; round < 20000 && failures < 5; ++round) {
    bool reads_as_a_port = false;
    const std::string scheme(plant.Any(kSchemes));
    const std::string user(plant.Any(kUsers));
    const std::string secret = SecretAfterDigits(plant, &reads_as_a_port);
    const std::string authority = AuthorityAfterTheUserPart(plant);
    const std::string url = scheme + user + secret + "@" + authority;
    // All of the password is hidden, not only its start; after a user name that holds an
    // "@", the user name with it.
    const std::string masked_url =
        scheme + (user.starts_with("vis-user") ? user : "") + "[PRIVATE DATA HIDDEN]@" + authority;
    const std::string text = UrlInABody(plant, url);
    if (scheme == "https://" && reads_as_a_port) {
      // An HTTP client reads a host, its port and a path there, which hold no password: the
      // URL shows whole, but for a user name before the host (a token).
      const std::string shown = user.starts_with("vis-user")
                                    ? url
                                    : "https://[PRIVATE DATA HIDDEN]@" +
                                          url.substr(std::string_view("https://ann@").size());
      if (!ShowsTheUrl(text, url, shown)) ++failures;
      continue;
    }
    // Cut before its "@", a password that reads as a port and a path is told from one by
    // nothing.
    if (!MasksThePlant(plant, text, !reads_as_a_port, masked_url)) ++failures;
  }
}

// ---- A password before hosts that the host reading refuses, as a connection string may name
// them all the same (an empty member, a port alone, a trailing comma, ";" or "!" between
// them), by property: whatever the password begins with (digits that read as a port too) or
// holds, after a user name or one that holds an "@".

// Hosts joined by ",", ";" or "!", at least one of the ways the host reading refuses.
std::string RefusedHostList(SecretPlanter& plant) {
  static constexpr std::array<std::string_view, 3> kHosts = {"vis-host%.example.test", "vis-host%",
                                                             "[fd00::%]"};
  static constexpr std::array<std::string_view, 3> kPorts = {"", ":1", ":5671"};
  static constexpr std::array<std::string_view, 3> kJoins = {",", ";", "!"};
  bool refused = false;
  std::string hosts;
  for (int n = 1, count = 2 + plant.Pick(3); n <= count; ++n) {
    std::string join(n == 1 ? "" : plant.Any(kJoins));
    refused = refused || (!join.empty() && join != ",");
    std::string member;
    switch (n == 1 ? 0 : plant.Pick(5)) {
      case 3:
        member = ":" + std::to_string(n);  // a port alone
        refused = true;
        break;
      case 4:
        refused = true;  // an empty member
        break;
      default:
        member = plant.Any(kHosts);
        member.replace(member.find('%'), 1, std::to_string(n));
        member += plant.Any(kPorts);
    }
    hosts += join + member;
  }
  if (!refused || plant.OneIn(4)) hosts += plant.Any(kJoins);  // a trailing one
  return hosts;
}

TEST(SanitizeProperty, APasswordBeforeHostsTheHostReadingRefusesNeverShows) {
  static constexpr std::array<std::string_view, 3> kSchemes = {"db://", "amqps://", "redis://"};
  static constexpr std::array<std::string_view, 2> kUsers = {"vis-user:", "ann@mail.example.test:"};
  static constexpr std::array<std::string_view, 4> kPaths = {"", "/app", "/app?x=1", "/v#f"};
  SecretPlanter plant(20261219);
  int failures = 0;
  for (int round = 0; round < 20000 && failures < 5; ++round) {
    bool reads_as_a_port = false;
    const std::string user(plant.Any(kUsers));
    std::string secret;
    if (plant.OneIn(2)) {
      secret = SecretAfterDigits(plant, &reads_as_a_port);
    } else {
      static constexpr std::array<std::string_view, 3> kInside = {"/", "?", "#"};
      secret = plant.Secret();
      for (int count = plant.Pick(3); count > 0; --count) {
        secret.insert(static_cast<std::size_t>(3 + plant.Pick(static_cast<int>(secret.size()) - 2)),
                      plant.Any(kInside));
      }
    }
    const std::string authority = RefusedHostList(plant) + std::string(plant.Any(kPaths));
    const std::string text =
        UrlInABody(plant, std::string(plant.Any(kSchemes)) + user + secret + "@" + authority);
    // Cut before its "@", a password that reads as a port and a path is told from one by
    // nothing.
    if (!MasksThePlant(plant, text, !reads_as_a_port, "[PRIVATE DATA HIDDEN]@" + authority))
      ++failures;
  }
}

// A token as the user name alone before such hosts, by property: under a connection string's
// scheme or https, as no HTTP client reads a host there, before a path that holds an "@" too
// (after a colon in the hosts, the token may as well hold the "@" before them: what stays
// then is what follows the path's "@").
TEST(SanitizeProperty, ATokenBeforeHostsTheHostReadingRefusesNeverShows) {
  static constexpr std::array<std::string_view, 4> kSchemes = {"db://", "amqps://", "redis://",
                                                               "https://"};
  static constexpr std::array<std::string_view, 6> kPaths = {
      "", "/app", "/app?x=1", "/v#f", "/a@b", "/users/ann@mail.example.test/keys"};
  SecretPlanter plant(20261220);
  int failures = 0;
  for (int round = 0; round < 20000 && failures < 5; ++round) {
    const std::string scheme(plant.Any(kSchemes));
    const std::string path(plant.Any(kPaths));
    const std::string authority = RefusedHostList(plant) + path;
    const std::string text = UrlInABody(plant, scheme + plant.Secret() + "@" + authority);
    const std::string stays = path.find('@') == std::string::npos
                                  ? scheme + "[PRIVATE DATA HIDDEN]@" + authority
                                  : path.substr(path.find('@'));
    // A user name alone reads as a host until its "@": never cut.
    if (!MasksThePlant(plant, text, false, stays)) ++failures;
  }
}

// A key as the user name with an empty password ("curl -u KEY:"), by property: whole, before
// one host, a list of them, hosts the host reading refuses or ports alone, under a connection
// string's scheme or https, a user name that holds an "@" too, before a path that holds an "@"
// too (after hosts that no "@" but the path's ends, the password may as well run to that one:
// what stays then is what follows it).
TEST(SanitizeProperty, AKeyWithAnEmptyPasswordNeverShows) {
  static constexpr std::array<std::string_view, 5> kSchemes = {"db://", "amqps://", "redis://",
                                                               "q://", "https://"};
  static constexpr std::array<std::string_view, 6> kPaths = {
      "", "/app", "/app?x=1", "/v#f", "/a@b", "/users/ann@mail.example.test/keys"};
  static constexpr std::array<std::string_view, 4> kHosts = {"vis-host1", "vis-host1.example.test",
                                                             "[fd00::1]", "vis-host1:5432"};
  static constexpr std::array<std::string_view, 3> kPortsAlone = {":1,:2", ":5432", ":1;:2,"};
  SecretPlanter plant(20261221);
  int failures = 0;
  for (int round = 0; round < 20000 && failures < 5; ++round) {
    const std::string scheme(plant.Any(kSchemes));
    const std::string path(plant.Any(kPaths));
    const int kind = plant.Pick(4);
    std::string hosts;
    switch (kind) {
      case 0:
        hosts = plant.Any(kHosts);
        break;
      case 1:
        hosts = HostList(plant);
        break;
      case 2:
        hosts = RefusedHostList(plant);
        break;
      default:
        hosts = plant.Any(kPortsAlone);
    }
    const std::string authority = hosts + path;
    const std::string user = plant.Secret() + (plant.OneIn(4) ? "@mail.example.test" : "");
    const std::string text = UrlInABody(plant, scheme + user + ":@" + authority);
    const bool read_as_hosts = kind <= 1 || path.find('@') == std::string::npos;
    const std::string stays =
        read_as_hosts ? scheme + "[PRIVATE DATA HIDDEN]@" + authority : path.substr(path.find('@'));
    // A user name reads as a host until its "@": never cut.
    if (!MasksThePlant(plant, text, false, stays)) ++failures;
  }
}

// ---- Names spelt with the letters the record readers fold (the KELVIN SIGN for k, the
// LONG S for s), by property: in JSON, raw or escaped, in forms, raw or %-escaped, in XML.
TEST(SanitizeProperty, NamesSpeltWithTheLettersTheReadersFoldHideTheirValues) {
  SecretPlanter plant(8490);
  int failures = 0;
  for (int round = 0; round < 5000 && failures < 5; ++round) {
    const std::string name = plant.SecretName("_-");
    const int form = plant.Pick(5);
    static constexpr std::array<std::array<std::string_view, 2>, 5> kSpelt = {{
        {"\u212A", "\u017F"},     // JSON, raw
        {"\\u212a", "\\u017F"},   // JSON, escaped
        {"\u212A", "\u017F"},     // a form field, raw
        {"%E2%84%AA", "%c5%bf"},  // a form field, %-escaped
        {"\u212A", "\u017F"},     // XML
    }};
    std::string spelt;
    for (char c : name) {
      bool k = c == 'k' || c == 'K';
      bool s = c == 's' || c == 'S';
      if ((k || s) && !plant.OneIn(3)) {
        spelt += kSpelt[static_cast<std::size_t>(form)][k ? 0 : 1];
      } else {
        spelt += c;
      }
    }
    if (spelt == name) continue;  // nothing the readers fold in it
    const std::string secret = plant.Secret();
    std::string text;
    if (form < 2) {
      text = "{\"id\":7,\"hostname\":\"vis-host\",\"" + spelt + "\":" + plant.JsonSpace() +
             plant.JsonString(WordSecret(plant)) + "}";
    } else if (form < 4) {
      text = "grant_type=x&" + spelt + "=" + secret + "&host=vis-host";
    } else {
      text = "<host>vis-host</host><" + spelt + ">" + secret + "</" + spelt + ">";
    }
    for (int depth = plant.Pick(3); depth > 0; --depth) {
      text = "{\"note\":" + plant.JsonString(text) + ",\"id\":1}";
    }
    std::string masked = Sanitize(text);
    bool leaked = masked.find(kSecretStart) != std::string::npos;
    bool kept = masked.find("vis-host") != std::string::npos;
    if (!leaked && kept) continue;
    ++failures;
    ADD_FAILURE() << (leaked ? "leaked" : "lost what stays") << "\n  in:  " << text
                  << "\n  out: " << masked;
  }
}

// What a user debugs with stays: URLs of endpoints, names that only look like secret words.
TEST(SanitizeProperty, EndpointsAndPlainNamesShow) {
  SecretPlanter plant(1217);
  static constexpr std::array<std::string_view, 6> kEndpoints = {"authorization_endpoint",
                                                                 "token_endpoint",
                                                                 "doppler_logging_endpoint",
                                                                 "tokenUrl",
                                                                 "api_key_url",
                                                                 "session_uri"};
  static constexpr std::array<std::string_view, 6> kPlain = {
      "X-Auth-User", "authenticate", "assignee", "bootProfile", "author", "oauth_client"};
  for (int round = 0; round < 2000; ++round) {
    std::string url = "https://vis-host.zantrel.test" + std::string(plant.OneIn(2) ? ":8443" : "") +
                      "/v" + std::to_string(plant.Pick(9)) + (plant.OneIn(2) ? "/a@b" : "");
    std::string text = "{" + plant.JsonString(std::string(plant.Any(kEndpoints))) + ":" +
                       plant.JsonString(url) + "," +
                       plant.JsonString(std::string(plant.Any(kPlain))) + ":\"vis-value\"}";
    std::string masked = Sanitize(text);
    ASSERT_TRUE(masked.find("vis-host.zantrel.test") != std::string::npos &&
                masked.find("vis-value") != std::string::npos)
        << "in:  " << text << "\nout: " << masked;
  }
}

}  // namespace
}  // namespace zt::sdk::trace
