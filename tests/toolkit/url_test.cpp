#include "toolkit/url.h"

#include <gtest/gtest.h>

namespace zt::toolkit {
namespace {

TEST(QueryEscape, KeepsOnlyUnreservedBytes) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"a b", "a+b"},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"name:my org", "name%3Amy+org"},
      {"crn:v1:zantrel:public::a/123::", "crn%3Av1%3Azantrel%3Apublic%3A%3Aa%2F123%3A%3A"},
      {"mask[id,hostname]", "mask%5Bid%2Chostname%5D"},
      {"0,50", "0%2C50"},
      {"+&=%?#", "%2B%26%3D%25%3F%23"},
      {"\xc3\xa9", "%C3%A9"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QueryEscape(c.text), c.want) << c.text;
}

TEST(EscapeUnsafeUrlBytes, EscapesOnlyBytesNoURLMayHold) {
  EXPECT_EQ(EscapeUnsafeUrlBytes("https://h/a b?q=\"x\"&r=%41{|}^`<>\\\x7f\xC3\xA9\t#f"),
            "https://h/a%20b?q=%22x%22&r=%41%7B%7C%7D%5E%60%3C%3E%5C%7F%C3%A9%09#f");
}

TEST(PathEscape, KeepsSubDelimitersButEscapesSlashAndBlank) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"a b", "a%20b"},
      {"a/b", "a%2Fb"},
      {"../admin", "..%2Fadmin"},
      {"user:x@y&z=1+$", "user:x@y&z=1+$"},
      {"a;b,c?d#e%", "a%3Bb%2Cc%3Fd%23e%25"},
      {"iam-ServiceId-123", "iam-ServiceId-123"},
  };
  for (const Case& c : cases) EXPECT_EQ(PathEscape(c.text), c.want) << c.text;
}

TEST(QueryUnescape, ReversesEscapingAndReportsBadEscapes) {
  EXPECT_EQ(*QueryUnescape("a+b%2Fc%3a"), "a b/c:");
  EXPECT_EQ(*PathUnescape("a+b%20c"), "a+b c");
  for (const char* text : {"QueryEscape", "PathEscape"}) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    std::string escaped = std::string(text) == "QueryEscape" ? QueryEscape(all) : PathEscape(all);
    Result<std::string> back =
        std::string(text) == "QueryEscape" ? QueryUnescape(escaped) : PathUnescape(escaped);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, all) << text;
  }
  struct Case {
    const char* text;
    const char* message;
  } bad[] = {
      {"%zz", "invalid URL escape \"%zz\""},
      {"abc%", "invalid URL escape \"%\""},
      {"abc%4", "invalid URL escape \"%4\""},
      {"%4g1", "invalid URL escape \"%4g\""},
  };
  for (const Case& c : bad) {
    Result<std::string> got = QueryUnescape(c.text);
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().message(), c.message);
    EXPECT_TRUE(got.error().Is(ErrorKind::kParse));
  }
}

TEST(EncodeQuery, SortsKeysAndKeepsValueOrder) {
  EXPECT_EQ(EncodeQuery({{"b", {"1", "3"}}, {"a", {"2"}}}), "a=2&b=1&b=3");
  EXPECT_EQ(EncodeQuery({{"resultLimit", {"0,50"}}, {"objectMask", {"mask[id,hostname]"}}}),
            "objectMask=mask%5Bid%2Chostname%5D&resultLimit=0%2C50");
  EXPECT_EQ(EncodeQuery({{"q", {"name:a b"}}, {"region", {"us-south"}}}),
            "q=name%3Aa+b&region=us-south");
  EXPECT_EQ(EncodeQuery({{"B", {"x"}}, {"a", {"y"}}, {"_", {""}}}), "B=x&_=&a=y");
  EXPECT_EQ(EncodeQuery({}), "");
}

TEST(ParseQuery, ReadsPairsIntoAMultimap) {
  Result<QueryValues> got = ParseQuery("b=1&a=2&b=3&flag&&c=x+y%21&=v");
  ASSERT_TRUE(got);
  QueryValues want = {
      {"a", {"2"}}, {"b", {"1", "3"}}, {"flag", {""}}, {"c", {"x y!"}}, {"", {"v"}}};
  EXPECT_EQ(*got, want);
  EXPECT_EQ(EncodeQuery(*got), "=v&a=2&b=1&b=3&c=x+y%21&flag=");
}

TEST(ParseQuery, FailsOnBadPairsWhileTheLenientFormDropsThem) {
  EXPECT_EQ(ParseQuery("a=%zz&b=1").error().message(), "invalid URL escape \"%zz\"");
  EXPECT_EQ(ParseQuery("a=1;b=2").error().message(), "invalid semicolon separator in query");
  QueryValues want = {{"b", {"1"}}};
  EXPECT_EQ(ParseQueryLenient("a=%zz&b=1&c=1;d=2"), want);
}

TEST(ParseUrl, SplitsWithoutNormalising) {
  Result<Url> url = ParseUrl("HTTPS://user:p%40ss@Example.com:8443/v2/a%2Fb/./c?b=1&a=2#frag");
  ASSERT_TRUE(url) << url.error().message();
  EXPECT_EQ(url->scheme, "HTTPS");
  EXPECT_EQ(url->user_info, "user:p%40ss");
  EXPECT_EQ(url->host, "Example.com:8443");
  EXPECT_EQ(url->Hostname(), "Example.com");
  EXPECT_EQ(url->Port(), "8443");
  EXPECT_EQ(url->path, "/v2/a%2Fb/./c");
  EXPECT_EQ(url->raw_query, "b=1&a=2");
  EXPECT_EQ(url->fragment, "frag");
  EXPECT_EQ(url->RequestUri(), "/v2/a%2Fb/./c?b=1&a=2");
}

TEST(ParseUrl, WritesBackWhatItRead) {
  for (const char* text :
       {"https://api.example.com", "https://api.example.com/", "http://h/a?", "http://h/a#",
        "http://h?x=1", "/v2/organizations?q=name%3Ax&region=us-south", "serviceids/",
        "mailto:a@b?subject=x", "file:///etc/hosts", "http://[::1]:80/x", "//cdn.example/x",
        "http://u@h/", "http://@h/", "", "?only=query", "#frag", "a/b/../c", "./a:b",
        "http://h/%7Efoo/%2F"}) {
    Result<Url> url = ParseUrl(text);
    ASSERT_TRUE(url) << text << ": " << url.error().message();
    EXPECT_EQ(url->String(), text);
  }
}

TEST(ParseUrl, EscapesOnlyBytesThatCannotStandInAUrl) {
  Result<Url> url = ParseUrl("http://h/a b/\xc3\xa9?q=a b#x y");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->String(), "http://h/a%20b/%C3%A9?q=a%20b#x%20y");
}

TEST(ParseUrl, RefusesMalformedUrls) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"http://h/\n", "invalid control character in URL"},
      {":foo", "missing protocol scheme"},
      {"1a:b/c", "first path segment in URL cannot contain colon"},
      {"http://h/%zz", "invalid URL escape \"%zz\""},
      {"http://h:port/", "invalid port \":port\" after host"},
      {"http://[::1/", "missing ']' in host"},
      {"http://a b/", "invalid character \" \" in host name"},
      {"http://us er@h/", "invalid userinfo"},
      {"http://h/#%", "invalid URL escape \"%\""},
  };
  for (const Case& c : cases) {
    Result<Url> url = ParseUrl(c.text);
    ASSERT_FALSE(url) << c.text;
    EXPECT_EQ(url.error().message(), std::string("parse \"") + c.text + "\": " + c.reason);
    EXPECT_TRUE(url.error().Is(ErrorKind::kParse));
  }
}

TEST(Url, ReplacingTheQueryKeepsTheRest) {
  Url url = *ParseUrl("https://iam.example.com/serviceids?boundTo=crn%3Ax&pagetoken=old");
  QueryValues query = *ParseQuery(url.raw_query);
  query["pagetoken"] = {"next token"};
  url.raw_query = EncodeQuery(query);
  EXPECT_EQ(url.String(),
            "https://iam.example.com/serviceids?boundTo=crn%3Ax&pagetoken=next+token");
}

TEST(ResolveReference, FollowsTheStandardExamples) {
  const char* base = "http://a/b/c/d;p?q";
  struct Case {
    const char* reference;
    const char* want;
  } cases[] = {
      {"g:h", "g:h"},
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"g#s", "http://a/b/c/g#s"},
      {"g?y#s", "http://a/b/c/g?y#s"},
      {";x", "http://a/b/c/;x"},
      {"g;x", "http://a/b/c/g;x"},
      {"g;x?y#s", "http://a/b/c/g;x?y#s"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"./", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../", "http://a/"},
      {"../../g", "http://a/g"},
      {"../../../g", "http://a/g"},
      {"../../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {".g", "http://a/b/c/.g"},
      {"g..", "http://a/b/c/g.."},
      {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"},
      {"./g/.", "http://a/b/c/g/"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g/../h", "http://a/b/c/h"},
      {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"g?y/./x", "http://a/b/c/g?y/./x"},
      {"g?y/../x", "http://a/b/c/g?y/../x"},
      {"g#s/./x", "http://a/b/c/g#s/./x"},
      {"g#s/../x", "http://a/b/c/g#s/../x"},
      {"http:g", "http:g"},
  };
  for (const Case& c : cases) {
    Result<std::string> got = ResolveReference(base, c.reference);
    ASSERT_TRUE(got) << c.reference << ": " << got.error().message();
    EXPECT_EQ(*got, c.want) << c.reference;
  }
  EXPECT_EQ(*ResolveReference("https://h", "v2/x"), "https://h/v2/x");
  EXPECT_FALSE(ResolveReference("http://a/", "http://h/%zz"));
  // A target without authority whose path begins with "//" must not read back as a host.
  std::string target = *ResolveReference("https://h/a", "zt:/.//evil.zantrel.test/x");
  EXPECT_EQ(target, "zt:/.//evil.zantrel.test/x");
  EXPECT_EQ(ParseUrl(target)->host, "");
}

TEST(CleanPath, CleansLexically) {
  struct Case {
    const char* path;
    const char* want;
  } cases[] = {
      {"", "."},
      {"/", "/"},
      {"//a//b/", "/a/b"},
      {"/a/./b", "/a/b"},
      {"/a/../b", "/b"},
      {"/../a", "/a"},
      {"a/../..", ".."},
      {"../../a", "../../a"},
      {"a/b/..", "a"},
      {"./", "."},
      {"/a/b/../../..", "/"},
      {"a//b", "a/b"},
      {"/a?x=/../b/", "/b"},
      {"/a?x=../b/", "/a?x=../b"},
      {"/a?q=name:x//y", "/a?q=name:x/y"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanPath(c.path), c.want) << c.path;
}

TEST(CleanRootedPath, AddsTheLeadingSlash) {
  struct Case {
    const char* path;
    const char* want;
  } cases[] = {
      {"", "/"},
      {"serviceids/", "/serviceids"},
      {"/v2//spaces/./x/../y", "/v2/spaces/y"},
      {"..", "/"},
      {"/v1/keys?name=a/", "/v1/keys?name=a"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanRootedPath(c.path), c.want) << c.path;
}

TEST(CanonicalHeaderKey, UpperCasesEachWordStart) {
  struct Case {
    const char* name;
    const char* want;
  } cases[] = {
      {"x-custom-id", "X-Custom-Id"},
      {"CONTENT-TYPE", "Content-Type"},
      {"accept", "Accept"},
      {"x-auth-token", "X-Auth-Token"},
      {"if-match", "If-Match"},
      {"www-authenticate", "Www-Authenticate"},
      {"-x", "-X"},
      {"a--b", "A--B"},
      {"bad header", "bad header"},
      {"x:y", "x:y"},
      {"", ""},
      {"x_y-1a", "X_y-1a"},
  };
  for (const Case& c : cases) EXPECT_EQ(CanonicalHeaderKey(c.name), c.want) << c.name;
}

}  // namespace
}  // namespace zt::toolkit
