// The rewrite that makes a sibling service's address from the API endpoint: the part
// between the scheme and the first dot becomes the service's own label. It behaves as
// replacing every match of "(^https?://)?[^\.]+(\..+)+" with "${1}<label>${2}" would,
// written out by hand so that it needs no regular-expression engine (and cannot recurse
// deeply on a long text). Header-only: the configuration refresher uses it too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::api::endpoints {

namespace host_label_detail {

struct Match {
  std::size_t begin = 0;       // where the whole match starts
  std::string_view scheme;     // group 1, empty when it took no part
  std::size_t rest_begin = 0;  // group 2: from the first dot ...
  std::size_t end = 0;         // ... to here, the end of the match
};

// The leftmost-first match starting exactly at `at`, if there is one.
inline bool MatchAt(std::string_view text, std::size_t at, Match* match) {
  auto try_from = [&](std::size_t label_begin, std::string_view scheme) {
    std::size_t dot = text.find('.', label_begin);
    if (dot == std::string_view::npos || dot == label_begin) return false;
    // "." matches anything but a line feed, and at least one character must follow the dot.
    std::size_t end = text.find('\n', dot + 1);
    if (end == std::string_view::npos) end = text.size();
    if (end == dot + 1) return false;
    *match = Match{at, scheme, dot, end};
    return true;
  };
  if (at == 0) {
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
      if (text.starts_with(scheme)) {
        if (try_from(scheme.size(), scheme)) return true;
        break;
      }
    }
  }
  return try_from(at, {});
}

}  // namespace host_label_detail

// Every match replaced by its scheme, `label` and the rest from the first dot on; a text
// without a match (no dot, or a dot only at its end) comes back unchanged.
inline std::string ReplaceFirstHostLabel(std::string_view text, std::string_view label) {
  std::string out;
  std::size_t copied = 0;
  std::size_t at = 0;
  // A match needs a dot after its start; past the last dot there is none.
  while (at < text.size() && text.find('.', at) != std::string_view::npos) {
    host_label_detail::Match match;
    if (!host_label_detail::MatchAt(text, at, &match)) {
      ++at;
      continue;
    }
    out.append(text.substr(copied, match.begin - copied));
    out.append(match.scheme);
    out.append(label);
    out.append(text.substr(match.rest_begin, match.end - match.rest_begin));
    copied = at = match.end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace zt::api::endpoints
