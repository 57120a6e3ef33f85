// URLs as the REST layer and the API clients build them: escaping of query components and
// path segments, form encoding, splitting a URL into its parts and writing it back, lexical
// path cleaning, resolving a relative reference, and the canonical form of header names.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::toolkit {

// A query component: letters, digits and "-_.~" stay, a blank becomes "+", every other byte
// "%XX" with upper-case hexadecimal digits.
std::string QueryEscape(std::string_view text);
// The reverse: "+" becomes a blank. A "%" without two hexadecimal digits fails with
// `invalid URL escape "%zz"` (kParse).
Result<std::string> QueryUnescape(std::string_view text);

// A path segment: as a query component, except that ":@&=+$" also stay and a blank becomes
// "%20"; "/" is escaped, so a value can never reach another resource.
std::string PathEscape(std::string_view text);
// The reverse; "+" stays "+".
Result<std::string> PathUnescape(std::string_view text);

// A whole URL with the bytes that may never stand in one (controls, the blank, bytes above
// 0x7e and the characters " < > \ ^ ` { | }) written "%XX"; everything else, "%" included,
// is kept as it is.
std::string EscapeUnsafeUrlBytes(std::string_view url);

// Query parameters: keys in ascending byte order, the values of one key in their order.
using QueryValues = std::map<std::string, std::vector<std::string>>;

// "a=2&b=1&b=3": keys ascending, each key and value escaped as a query component.
std::string EncodeQuery(const QueryValues& values);
// Splits at "&" and at the first "=" of each pair, unescaping both; empty pairs are skipped
// and a key without "=" gets the empty value. A bad escape, or a ";" in a pair (a separator
// some servers honour and others do not), fails with the first such error.
Result<QueryValues> ParseQuery(std::string_view raw_query);
// The same, dropping the pairs that fail instead of failing.
QueryValues ParseQueryLenient(std::string_view raw_query);

// A URL split into its parts as the caller wrote them: nothing is decoded, lower-cased or
// cleaned, so String() gives the text back (except bytes that are never valid in a URL,
// such as a blank in the path, which it escapes).
struct Url {
  std::string scheme;          // without ":"; empty for a relative reference
  std::string opaque;          // the rest of "mailto:x@y" style URLs, whose path has no "/"
  bool has_authority = false;  // the text had "//" (possibly with an empty host)
  bool has_user_info = false;
  std::string user_info;     // escaped, without the "@"
  std::string host;          // with the port: "example.com:8443", "[::1]:80"
  std::string path;          // escaped: "/v2/a%2Fb"
  bool force_query = false;  // a "?" with nothing after it
  std::string raw_query;     // escaped, without the "?"
  bool has_fragment = false;
  std::string fragment;  // escaped, without the "#"

  std::string String() const;
  // The host without its port ("::1" for "[::1]:80"), and the port ("80") or "".
  std::string Hostname() const;
  std::string Port() const;
  // The path (or "/" when empty) and the query, as in an HTTP request line.
  std::string RequestUri() const;
  bool IsAbsolute() const { return !scheme.empty(); }
};

// Fails (kParse) with `parse "<text>": <reason>` on control characters, a missing scheme
// before ":", a colon in the first segment of a relative path, a bad escape, a bad port or a
// character that cannot be in a host name or user information.
Result<Url> ParseUrl(std::string_view text);

// The target of `reference` seen from `base` (RFC 3986, section 5.2), with "." and ".."
// segments removed from the merged path.
Url ResolveReference(const Url& base, const Url& reference);
Result<std::string> ResolveReference(std::string_view base, std::string_view reference);

// Lexical cleaning of a slash-separated path: runs of "/" become one, "." elements go, each
// ".." goes with the element before it (at the root it simply goes), no trailing "/" except
// for "/" itself; the empty path gives ".".
std::string CleanPath(std::string_view path);
// As CleanPath after putting a "/" in front when missing; the empty path gives "/".
std::string CleanRootedPath(std::string_view path);

// "x-custom-id" -> "X-Custom-Id": the first letter and each letter after "-" upper case, the
// others lower case. A name with a blank or another byte not allowed in a header name is
// returned unchanged.
std::string CanonicalHeaderKey(std::string_view name);

}  // namespace zt::toolkit
