// URLs from any text: a parsed URL written out parses again to the same text; escaping and
// unescaping a query component or a path segment gives the text back; path cleaning is
// idempotent; resolving a reference against a base gives a URL that parses.
#include "toolkit/url.h"

#include <string>

#include "fuzz_target.h"

namespace url_target {

using namespace zt::toolkit;

ZT_FUZZ_TARGET(url) {
  if (auto url = ParseUrl(data)) {
    std::string written = url->String();
    auto again = ParseUrl(written);
    ZT_FUZZ_CHECK_MSG(again.has_value(), written);
    if (again) ZT_FUZZ_CHECK_MSG(again->String() == written, written + " / " + again->String());
    (void)url->RequestUri();
    (void)url->Hostname();
    (void)url->Port();
  }

  auto query = QueryUnescape(QueryEscape(data));
  ZT_FUZZ_CHECK(query.has_value() && *query == data);
  auto segment = PathUnescape(PathEscape(data));
  ZT_FUZZ_CHECK(segment.has_value() && *segment == data);

  std::string cleaned = CleanPath(data);
  ZT_FUZZ_CHECK_MSG(CleanPath(cleaned) == cleaned, cleaned);
  std::string rooted = CleanRootedPath(data);
  ZT_FUZZ_CHECK(!rooted.empty() && rooted[0] == '/');
  ZT_FUZZ_CHECK_MSG(CleanRootedPath(rooted) == rooted, rooted);

  if (auto values = ParseQuery(data)) {
    std::string encoded = EncodeQuery(*values);
    auto reread = ParseQuery(encoded);
    ZT_FUZZ_CHECK_MSG(reread.has_value() && *reread == *values, encoded);
  }
  (void)ParseQueryLenient(data);
  (void)CanonicalHeaderKey(data);

  // The input split at its first line feed: a base and a reference.
  std::size_t split = data.find('\n');
  if (split != std::string_view::npos) {
    auto base = ParseUrl(data.substr(0, split));
    auto reference = ParseUrl(data.substr(split + 1));
    if (base && reference && base->IsAbsolute()) {
      std::string target = ResolveReference(*base, *reference).String();
      ZT_FUZZ_CHECK_MSG(ParseUrl(target).has_value(), target);
    }
  }
}

}  // namespace url_target
