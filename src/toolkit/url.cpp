/*
 * Splits URL text into parts that stay escaped, writes such parts back, and resolves one reference
 * against another. ParseUrl checks the escapes of the fragment, user information, host and path
 * but stores the query and the opaque part unchecked; the query is decoded only by ReadQuery,
 * behind ParseQuery and ParseQueryLenient. String and RequestUri escape bytes that cannot stand
 * but leave "%" alone, so text that was parsed is not escaped twice. ResolveReference works on
 * these parts: it picks each from the base or the reference, merges the paths and removes dot
 * segments. CleanPath is a separate, purely lexical cleaner, and the functions share no mutable
 * state.
 */
#include "toolkit/url.h"

#include <algorithm>
#include <optional>

#include "toolkit/text.h"

namespace zt::toolkit {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsAlphaNumeric(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsUnreserved(unsigned char c) {
  return IsAlphaNumeric(c) || c == '-' || c == '_' || c == '.' || c == '~';
}
bool OneOf(unsigned char c, std::string_view set) {
  return set.find(static_cast<char>(c)) != std::string_view::npos;
}
// The byte must arrive unsigned: the shift then gives 0 to 15, a valid index, where a negative
// char would index before the table. The byte 0x2F is written as "%2F".
void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHexDigits[c >> 4];
  out += kHexDigits[c & 15];
}

// Bytes that may stand as they are in a path, a query or a fragment (RFC 3986 pchar, "/",
// and the brackets that browsers leave alone); everything else is escaped when written.
bool IsValidInPath(unsigned char c) { return IsUnreserved(c) || OneOf(c, "!$&'()*+,;=:@[]/%"); }

// "%" counts as valid, so "a%20b c" becomes "a%20b%20c" and existing escapes survive. A "?" must
// be escaped in a path, where it would start the query when read back, but may stay in a query or
// fragment.
std::string EscapeInvalid(std::string_view text, bool allow_question_mark) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (IsValidInPath(c) || (allow_question_mark && c == '?')) {
      out += static_cast<char>(c);
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

}  // namespace

std::string EscapeUnsafeUrlBytes(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (unsigned char c : url) {
    // Comparing unsigned values puts the bytes of a multi-byte UTF-8 character above 0x7e, so each
    // of them is escaped on its own.
    if (c <= 0x20 || c >= 0x7f || OneOf(c, "\"<>\\^`{|}")) {
      AppendEscaped(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

namespace {

std::unexpected<Error> EscapeError(std::string_view text, std::size_t at) {
  // At the end of the text substr gives fewer than three characters, so a cut-off escape is
  // reported as it stands, such as "%4".
  std::string bad(text.substr(at, 3));
  return Fail("invalid URL escape \"" + bad + "\"", ErrorKind::kParse);
}

// Checks that every "%" starts a valid escape; the first bad one is reported.
Status CheckEscapes(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // Two more characters must exist after "%". For "%4" the sum is 2 and the size is 2, so it
    // fails before text[i + 2] is read; "%41" has size 3 and goes on to the digit tests.
    if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])) {
      return EscapeError(text, i);
    }
    i += 2;
  }
  return {};
}

// Decodes in a single pass, so "%2541" gives "%41" and not "A". The result may hold any byte,
// including "/" and NUL.
Result<std::string> Unescape(std::string_view text, bool plus_is_blank) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])) {
        return EscapeError(text, i);
      }
      out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      // Skips the two digits; the loop's own increment then steps past the last of them.
      i += 2;
    } else if (c == '+' && plus_is_blank) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::unexpected<Error> ParseError(std::string_view text, std::string_view reason) {
  std::string message = "parse \"";
  message.append(text);
  message += "\": ";
  message.append(reason);
  return Fail(std::move(message), ErrorKind::kParse);
}

// ":" followed by digits only, or nothing.
bool IsValidOptionalPort(std::string_view port) {
  if (port.empty()) return true;
  if (port[0] != ':') return false;
  // The text still carries its ":", which is skipped here. A lone ":" passes, because all_of is
  // true for an empty range.
  return std::all_of(port.begin() + 1, port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsValidHostByte(unsigned char c) {
  // Bytes from 0x80 up are accepted, so a host name in UTF-8 passes unescaped. "%" is let through
  // here and its digits are checked afterwards by CheckEscapes.
  return c >= 0x80 || IsUnreserved(c) || OneOf(c, "!$&'()*+,;=:[]<>\"%");
}

bool IsValidUserInfoByte(unsigned char c) { return IsUnreserved(c) || OneOf(c, ":!$&'()*+,;=%@"); }

// Returns the reason the host is refused, or "" when it is acceptable.
std::string CheckHost(std::string_view host) {
  // An address in brackets has colons of its own, so only the text after the last "]" is taken as
  // the port: ":80" in "[::1]:80". Anything else there, as in "[::1]x", is refused as a bad port.
  if (!host.empty() && host[0] == '[') {
    std::size_t close = host.rfind(']');
    if (close == std::string_view::npos) return "missing ']' in host";
    std::string_view port = host.substr(close + 1);
    if (!IsValidOptionalPort(port)) return "invalid port \"" + std::string(port) + "\" after host";
  } else if (std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
    std::string_view port = host.substr(colon);
    if (!IsValidOptionalPort(port)) return "invalid port \"" + std::string(port) + "\" after host";
  }
  for (unsigned char c : host) {
    if (!IsValidHostByte(c)) {
      return "invalid character \"" + std::string(1, static_cast<char>(c)) + "\" in host name";
    }
  }
  if (Status escapes = CheckEscapes(host); !escapes) return escapes.error().message();
  return "";
}

bool HasAuthority(const Url& url) {
  return url.has_authority || url.has_user_info || !url.host.empty();
}

// RFC 3986, section 5.2.4.
std::string RemoveDotSegments(std::string_view input) {
  // Segments move from input to output with their leading "/". For "/a/b/../c" the output grows to
  // "/a/b", "/../c" cuts it back to "/a" and leaves "/c" as input, and the result is "/a/c".
  std::string output;
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./")) {
      input.remove_prefix(2);
    } else if (input.starts_with("/./")) {
      // Removes only "/.", since the second "/" opens the next segment.
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      // A final "/.." leaves "/" behind, so "/a/b/.." ends as "/a/" with its slash; otherwise the
      // slash after the dots is kept for the next segment.
      input = input.size() == 3 ? std::string_view("/") : input.substr(3);
      std::size_t last = output.rfind('/');
      // Without a "/" in the output the whole of it goes, which covers a rootless first segment.
      // At the root the output is already empty and ".." has no effect.
      output.erase(last == std::string::npos ? 0 : last);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      // Searching from 1 past a leading "/" makes that slash part of the segment. At least one
      // character is therefore taken each time, and the loop ends.
      std::size_t next = input.find('/', input[0] == '/' ? 1 : 0);
      std::size_t n = next == std::string_view::npos ? input.size() : next;
      output.append(input.substr(0, n));
      input.remove_prefix(n);
    }
  }
  return output;
}

// RFC 3986, section 5.2.3.
std::string MergePaths(const Url& base, std::string_view reference_path) {
  if (HasAuthority(base) && base.path.empty()) return "/" + std::string(reference_path);
  std::size_t slash = base.path.rfind('/');
  if (slash == std::string::npos) return std::string(reference_path);
  // Everything after the last "/" of the base is replaced: "/a/b" with "c" gives "/a/c", and
  // "/a/b/" gives "/a/b/c".
  return base.path.substr(0, slash + 1) + std::string(reference_path);
}

bool IsHeaderTokenByte(unsigned char c) { return IsAlphaNumeric(c) || OneOf(c, "!#$%&'*+-.^_`|~"); }

}  // namespace

// A literal "+" is escaped to "%2B", which keeps "+" free to mean a blank: "a+b c" becomes
// "a%2Bb+c".
std::string QueryEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

Result<std::string> QueryUnescape(std::string_view text) { return Unescape(text, true); }

std::string PathEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // "%" is not in the set, so it is escaped too and PathUnescape restores the original text
    // exactly.
    if (IsUnreserved(c) || OneOf(c, ":@&=+$")) {
      out += static_cast<char>(c);
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

Result<std::string> PathUnescape(std::string_view text) { return Unescape(text, false); }

std::string EncodeQuery(const QueryValues& values) {
  std::string out;
  for (const auto& [key, list] : values) {
    std::string escaped_key = QueryEscape(key);
    // A key with an empty list writes nothing at all; a key with one empty value writes "key=".
    for (const std::string& value : list) {
      if (!out.empty()) out += '&';
      out += escaped_key;
      out += '=';
      out += QueryEscape(value);
    }
  }
  return out;
}

namespace {

// Shared by both query readers: `first_error` receives the first failure, if any.
QueryValues ReadQuery(std::string_view query, std::optional<Error>& first_error) {
  // Reading goes on after a failure, and only the first error is kept. This lets the strict reader
  // report it and the lenient one ignore it while both use the same loop.
  QueryValues values;
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Tested before decoding, so a semicolon written as "%3B" is accepted as part of a key or
    // value.
    if (pair.find(';') != std::string_view::npos) {
      if (!first_error)
        first_error = Error("invalid semicolon separator in query", ErrorKind::kParse);
      continue;
    }
    if (pair.empty()) continue;
    // Only the first "=" separates, so "a=b=c" gives the key "a" and the value "b=c".
    std::size_t eq = pair.find('=');
    Result<std::string> key = QueryUnescape(pair.substr(0, eq));
    Result<std::string> value =
        QueryUnescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if (!key || !value) {
      if (!first_error) first_error = key ? value.error() : key.error();
      continue;
    }
    // Values are grouped under the decoded key: "a=1&%61=2" stores both under "a", in the order
    // read.
    values[std::move(*key)].push_back(std::move(*value));
  }
  return values;
}

}  // namespace

Result<QueryValues> ParseQuery(std::string_view raw_query) {
  std::optional<Error> error;
  QueryValues values = ReadQuery(raw_query, error);
  if (error) return Fail(std::move(*error));
  return values;
}

QueryValues ParseQueryLenient(std::string_view raw_query) {
  std::optional<Error> error;
  return ReadQuery(raw_query, error);
}

std::string Url::String() const {
  std::string out;
  if (!scheme.empty()) {
    out += scheme;
    out += ':';
  }
  // A non-empty opaque part replaces both authority and path; the query and fragment are still
  // added after it.
  if (!opaque.empty()) {
    out += opaque;
  } else {
    bool authority = HasAuthority(*this);
    if (authority) {
      out += "//";
      if (has_user_info) {
        out += user_info;
        out += '@';
      }
      out += host;
    }
    // Without this slash the host "h" and the path "x" would run together as "//hx" and read back
    // as another host.
    if (!path.empty() && path[0] != '/' && authority) {
      out += '/';
    } else if (!authority && path.starts_with("//")) {
      // Without an authority a path that begins with "//" would read back as one.
      out += "/.";
    } else if (out.empty()) {
      // A relative path whose first segment holds ":" would read back as a scheme.
      std::size_t slash = path.find('/');
      // The output is empty only when there is neither scheme nor authority. The path "a:b" is
      // then written "./a:b", while "a/b:c" needs no prefix.
      if (path.substr(0, slash).find(':') != std::string::npos) out += "./";
    }
    out += EscapeInvalid(path, false);
  }
  if (force_query || !raw_query.empty()) {
    out += '?';
    out += EscapeInvalid(raw_query, true);
  }
  if (has_fragment) {
    out += '#';
    out += EscapeInvalid(fragment, true);
  }
  return out;
}

std::string Url::Hostname() const {
  if (!host.empty() && host[0] == '[') {
    std::size_t close = host.find(']');
    // For "[::1]:80" the "]" is at index 4, so three characters from index 1 give "::1". If the
    // bracket is not closed, everything after "[" is returned.
    return close == std::string::npos ? host.substr(1) : host.substr(1, close - 1);
  }
  std::size_t colon = host.rfind(':');
  return colon == std::string::npos ? host : host.substr(0, colon);
}

std::string Url::Port() const {
  std::size_t colon = host.rfind(':');
  if (colon == std::string::npos) return "";
  if (!host.empty() && host[0] == '[') {
    std::size_t close = host.rfind(']');
    // The last colon counts only when it directly follows "]". In "[::1]" it lies inside the
    // address, and the port is empty.
    if (close == std::string::npos || close + 1 != colon) return "";
  }
  return host.substr(colon + 1);
}

// The fragment is left out, since it is not part of an HTTP request. An opaque part that begins
// with "//" gets the scheme in front, which makes it a full URL.
std::string Url::RequestUri() const {
  std::string out = opaque;
  if (out.empty()) {
    out = EscapeInvalid(path, false);
    if (out.empty()) out = "/";
  } else if (out.starts_with("//")) {
    out = scheme + ":" + out;
  }
  if (force_query || !raw_query.empty()) {
    out += '?';
    out += EscapeInvalid(raw_query, true);
  }
  return out;
}

// Parts are cut off in a fixed order: fragment, scheme, query, authority, path. The fragment goes
// first because it may itself contain ":", "?" or "/", which would mislead the later searches.
Result<Url> ParseUrl(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return ParseError(text, "invalid control character in URL");
  }
  Url url;
  std::string_view rest = text;
  if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
    url.has_fragment = true;
    url.fragment = std::string(rest.substr(hash + 1));
    if (Status s = CheckEscapes(url.fragment); !s) return ParseError(text, s.error().message());
    rest = rest.substr(0, hash);
  }
  // The scheme: a letter, then letters, digits, "+", "-" or ".", ended by ":".
  for (std::size_t i = 0; i < rest.size(); ++i) {
    unsigned char c = rest[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) continue;
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
      // A digit, "+", "-" or "." cannot open a scheme, so the search stops and the text is treated
      // as relative. "1a:b" then fails on its colon further down.
      if (i == 0) break;
      continue;
    }
    if (c == ':') {
      if (i == 0) return ParseError(text, "missing protocol scheme");
      url.scheme = std::string(rest.substr(0, i));
      rest = rest.substr(i + 1);
    }
    break;
  }
  // Only a single "?" at the very end sets force_query. "a?" does, while "a?b?" stores the query
  // "b?".
  if (rest.ends_with('?') && std::count(rest.begin(), rest.end(), '?') == 1) {
    url.force_query = true;
    rest.remove_suffix(1);
  } else if (std::size_t q = rest.find('?'); q != std::string_view::npos) {
    url.raw_query = std::string(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }
  // With a scheme, a rest without a leading "/" is opaque and returned at once, as in
  // "mailto:x@y"; no host or path is read from it.
  if (!rest.starts_with('/')) {
    if (!url.scheme.empty()) {
      url.opaque = std::string(rest);
      return url;
    }
    if (rest.substr(0, rest.find('/')).find(':') != std::string_view::npos) {
      return ParseError(text, "first path segment in URL cannot contain colon");
    }
  }
  if ((!url.scheme.empty() || !rest.starts_with("///")) && rest.starts_with("//")) {
    std::string_view authority = rest.substr(2);
    std::size_t slash = authority.find('/');
    // The path must be taken before the authority is shortened, because the slash index refers to
    // the full text. The path keeps its leading "/".
    rest = slash == std::string_view::npos ? std::string_view() : authority.substr(slash);
    authority = authority.substr(0, slash);
    url.has_authority = true;
    std::string_view host = authority;
    // The last "@" separates, so an earlier one belongs to the user information, whose byte set
    // allows it.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      std::string_view user_info = authority.substr(0, at);
      host = authority.substr(at + 1);
      if (!std::all_of(user_info.begin(), user_info.end(),
                       [](unsigned char c) { return IsValidUserInfoByte(c); })) {
        return ParseError(text, "invalid userinfo");
      }
      if (Status s = CheckEscapes(user_info); !s) return ParseError(text, s.error().message());
      url.has_user_info = true;
      url.user_info = std::string(user_info);
    }
    if (std::string reason = CheckHost(host); !reason.empty()) return ParseError(text, reason);
    url.host = std::string(host);
  }
  if (Status s = CheckEscapes(rest); !s) return ParseError(text, s.error().message());
  url.path = std::string(rest);
  return url;
}

Url ResolveReference(const Url& base, const Url& reference) {
  Url target;
  if (!reference.scheme.empty()) {
    target = reference;
    target.path = RemoveDotSegments(reference.path);
  } else {
    if (HasAuthority(reference)) {
      target = reference;
      target.path = RemoveDotSegments(reference.path);
    } else {
      // Without a scheme a reference is never opaque, so its path is all there is.
      std::string_view reference_path = reference.path;
      if (reference_path.empty()) {
        // An empty reference path keeps the base's path. An opaque base is carried in the path for
        // now and moved back to the opaque part at the end, so "mailto:x" with "#f" gives
        // "mailto:x#f".
        target.path = base.opaque.empty() ? base.path : base.opaque;
        // The base's query is inherited only when the reference has none; a bare "?" counts as a
        // query and so clears it.
        bool has_query = reference.force_query || !reference.raw_query.empty();
        target.raw_query = has_query ? reference.raw_query : base.raw_query;
        target.force_query = has_query ? reference.force_query : base.force_query;
      } else {
        target.path =
            RemoveDotSegments(reference_path.starts_with('/') ? std::string(reference_path)
                                                              : MergePaths(base, reference_path));
        target.raw_query = reference.raw_query;
        target.force_query = reference.force_query;
      }
      target.has_authority = base.has_authority;
      target.has_user_info = base.has_user_info;
      target.user_info = base.user_info;
      target.host = base.host;
    }
    target.scheme = base.scheme;
  }
  // The fragment comes from the reference alone; that of the base is never inherited.
  target.has_fragment = reference.has_fragment;
  target.fragment = reference.fragment;
  // A rootless path under a scheme without authority is written as the opaque part.
  if (!target.scheme.empty() && !HasAuthority(target) && !target.path.empty() &&
      target.path[0] != '/') {
    target.opaque = std::move(target.path);
    // A moved-from string has unspecified content, so it is cleared explicitly.
    target.path.clear();
  }
  return target;
}

Result<std::string> ResolveReference(std::string_view base, std::string_view reference) {
  Result<Url> base_url = ParseUrl(base);
  if (!base_url) return Fail(base_url.error());
  Result<Url> reference_url = ParseUrl(reference);
  if (!reference_url) return Fail(reference_url.error());
  return ResolveReference(*base_url, *reference_url).String();
}

// Keeps the surviving elements on a stack of views into the argument and joins them at the end.
// "/a/./b/../c/" pushes a and b, pops b, pushes c and gives "/a/c".
std::string CleanPath(std::string_view path) {
  if (path.empty()) return ".";
  bool rooted = path[0] == '/';
  std::vector<std::string_view> stack;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view element = path.substr(start, end - start);
    start = end + 1;
    if (element.empty() || element == ".") continue;
    if (element == "..") {
      // A ".." is kept only in a relative path with nothing left to remove: "../../a" stays whole,
      // while "/../a" becomes "/a".
      if (!stack.empty() && stack.back() != "..") {
        stack.pop_back();
      } else if (!rooted) {
        stack.push_back(element);
      }
      continue;
    }
    stack.push_back(element);
  }
  std::string out = rooted ? "/" : "";
  for (std::size_t i = 0; i < stack.size(); ++i) {
    if (i > 0) out += '/';
    out.append(stack[i]);
  }
  // A relative path can cancel itself out, as "a/.." does, and must not come back empty.
  if (out.empty()) return ".";
  return out;
}

std::string CleanRootedPath(std::string_view path) {
  if (path.empty()) return "/";
  if (path[0] == '/') return CleanPath(path);
  // The slash is added before cleaning, so a leading ".." is dropped at the root: "../a" gives
  // "/a".
  return CleanPath("/" + std::string(path));
}

std::string CanonicalHeaderKey(std::string_view name) {
  if (!std::all_of(name.begin(), name.end(),
                   [](unsigned char c) { return IsHeaderTokenByte(c); })) {
    return std::string(name);
  }
  std::string out(name);
  bool upper = true;
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (!upper && c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    // The flag depends on the character just handled, so "eTAG" gives "Etag" and "x-id" gives
    // "X-Id".
    upper = c == '-';
  }
  return out;
}

}  // namespace zt::toolkit
