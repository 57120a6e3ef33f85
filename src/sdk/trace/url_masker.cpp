// The trace's URL masker: it hides the user part of the URLs in a traced text
// (scheme://user:password@host), for every masker of the trace and the debug logs.
//
// The rule, in plain words. URLs of the schemes every HTTP client reads by the URL standard
// (http, https, ws and wss, in any letter case) have an authority that ends at the first "/",
// "?" or "#". When the text before it is a host with perhaps a port (65535 at most; a user part
// perhaps before them), the user part there is hidden, and an "@" after it is the path's, the
// query's or the fragment's, never a password's:
// "https://h.example.test:8443/users/ann@mail.example.test/keys" shows whole,
// "https://u:p@h.example.test:8443/a@b" as "https://u:[...]@h.example.test:8443/a@b". Other such
// texts, which no HTTP client reads as a URL ("https://u:pa/ss@h.example.test"), are read as
// connection strings are.
//
// Connection strings of other schemes (db://, amqps://, redis://, ...) are read more widely,
// as their own libraries read them: when the text before an "@" that hosts follow (one host or
// a list of them, as a connection string names the members of a cluster) holds a user part,
// that is hidden: the password, from the first colon up to the "@", whatever characters it
// holds or begins with ("db://u:12/Ab+c@h1:1,h2:2/app" shows as "db://u:[...]@h1:1,h2:2/app"),
// or a user name alone, which is most often a token ("db://TOKEN@h.example.test"). The "@" is
// the first that hosts follow (a name, one beyond ASCII too, or an address in brackets);
// failing one, the last that no host but a path follows ("db://u:p@/app?host=/run"); failing
// that too, the first before hosts that reading refuses, as a connection string may name them
// all the same (an empty member, a port alone, a trailing comma, ";" or "!" between hosts:
// "db://u:12/S@h1:1;h2:2/app" shows as "db://u:[...]@h1:1;h2:2/app").
//
// Hosts alone have no user part: an "@" in the path after them is the path's
// ("db://h1:1,h2:2/a@b"). One host, a port and a path read just as a user name and a password
// of digits and "/", "?" or "#" do ("db://h.example.test:8443/a@b" against
// "db://u:12/x@h1/app"); there the "@" ends a password only when what follows it can only be
// an authority: a list of hosts, a host with a port, or hosts before a path, query or
// fragment. A lone host that ends the URL, and a URL cut short before any "@", are then read
// as the path's. Digits that cannot be a port (more than five, above 65535) are a password.
// After a user name that holds an "@" ("ann@mail.example.test:12/x@h1/app"), a password of
// digits hides the user name with it, as the text reads as a token before a host as well.
//
// A user name alone (no colon before its "@") before hosts that reading refuses is a token,
// as one before a host is: "db://TOKEN@h1;h2/app" shows as "db://[...]@h1;h2/app", and
// "https://TOKEN@h1;h2/app", in which no HTTP client reads a host, as "https://[...]@h1;h2/app".
// So is one before ports alone, the host left to the default ("db://TOKEN@:1,:2/app").
// When a colon in those hosts may as well start the password of a user name that holds the
// "@" ("db://TOKEN@h1:1;h2:2/a@b", the user name "TOKEN@h1"), all up to the "@" that ends the
// password is hidden ("db://[...]@b"), as either reading holds a secret. Hosts alone, joined
// in any way, have no user part: "db://h1;h2/a@b" shows whole.
//
// Where no "@" that hosts follow is found, the user part the authority up to its path shows
// is hidden (UserPartOfTheAuthority).
//
// A user part whose password is empty is hidden whole, as a user name alone is: many services
// take an API key as the user name with an empty password ("curl -u KEY:"), so
// "https://KEY:@h.example.test/v1" shows as "https://[...]@h.example.test/v1". So is one
// whose password begins with "@", as that "@" may as well end an empty one
// ("db://KEY:@h1;h2/a@b" shows as "db://[...]@b").
//
// A host in brackets never starts a user name: hosts alone that begin with one, joined in any
// way, have no user part ("db://[::1];[::2]/users/ann@mail.example.test" shows whole).

#include "sdk/trace/url_masker.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/trace/characters.h"
#include "sdk/trace/trace.h"
#include "toolkit/text.h"

namespace zt::sdk::trace {
namespace {

// Where a URL ends in the text around it.
bool IsUrlEnd(char c) { return c == '"' || c == '\\' || c == '<' || c == '>' || IsSpace(c); }

// Where an authority's path, query or fragment starts.
bool IsPathStart(char c) { return c == '/' || c == '?' || c == '#'; }

// The next "://", or its form inside a JSON string, ":\/\/": where it starts and how long.
// Each form is looked for again only once passed, so that a text with many URLs of one form
// is not searched to its end for the other at every URL.
class SchemeSeparators {
 public:
  explicit SchemeSeparators(std::string_view text)
      : text_(text), plain_(text.find("://")), escaped_(text.find(":\\/\\/")) {}
  std::pair<std::size_t, std::size_t> Next(std::size_t from) {
    if (plain_ < from) plain_ = text_.find("://", from);
    if (escaped_ < from) escaped_ = text_.find(":\\/\\/", from);
    if (escaped_ < plain_) return {escaped_, 5};
    return {plain_, 3};
  }

 private:
  std::string_view text_;
  std::size_t plain_;
  std::size_t escaped_;
};

// The characters of a host's name besides letters and digits (an address in brackets holds
// colons too), and those that join hosts in a list: compared, not looked up in a string, as
// a host list is read character by character.
constexpr bool IsHostMark(char c) {
  return c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
}
constexpr bool IsHostJoin(char c) { return c == ',' || c == ';' || c == '!'; }

// Whether a character may stand in a host's name (a name beyond ASCII too, as UTF-8), by
// its byte.
constexpr std::array<bool, 256> kHostNameCharacters = [] {
  std::array<bool, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    char c = static_cast<char>(byte);
    table[byte] = IsAsciiLetterOrDigit(c) || byte >= 0x80 || IsHostMark(c);
  }
  return table;
}();

// Where the host name at `i` ends (at `i` when none stands there), and where the port's
// digits at `i` do: read in place, as a host list may be long and its members short.
std::size_t HostNameEnd(std::string_view text, std::size_t i, std::size_t end) {
  while (i < end && kHostNameCharacters[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}
std::size_t DigitsEnd(std::string_view text, std::size_t i, std::size_t end) {
  while (i < end && IsAsciiDigit(text[i])) ++i;
  return i;
}

// Where one host (a name, or an address in brackets with perhaps a zone) and perhaps its
// port that stand at `i` end, or npos when none does. `port_colon`, when given, is set to
// the colon before the port's digits, or npos when it has none.
std::size_t HostEnd(std::string_view text, std::size_t i, std::size_t end,
                    std::size_t* port_colon = nullptr) {
  constexpr std::size_t kNone = std::string_view::npos;
  if (port_colon != nullptr) *port_colon = kNone;
  std::size_t start = i;
  if (i < end && text[i] == '[') {
    ++i;
    while (i < end && (IsAsciiLetterOrDigit(text[i]) || text[i] == ':' || IsHostMark(text[i]))) ++i;
    if (i >= end || text[i] != ']') return kNone;
    ++i;
  } else {
    // A name beyond ASCII too, as UTF-8.
    i = HostNameEnd(text, i, end);
    if (i == start) return kNone;
  }
  if (i < end && text[i] == ':') {
    std::size_t colon = i;
    i = DigitsEnd(text, i + 1, end);
    if (port_colon != nullptr && i > colon + 1) *port_colon = colon;
  }
  return i;
}

// How the hosts of an authority at `i` read, up to the URL's end at `end` or its path,
// query or fragment: none there; one host without a port that ends the URL (which may as
// well close a path, "/a@b"); or what only an authority is (a list of hosts joined by
// commas, "h1:1,h2:2", "[::1]:5671,[::2]:5671", a host with a port, or hosts before a path).
enum class Hosts { kNone, kOneAtTheEnd, kAuthority };

Hosts HostsAt(std::string_view text, std::size_t i, std::size_t end) {
  std::size_t port_colon = std::string_view::npos;
  for (int count = 1;; ++count) {
    i = HostEnd(text, i, end, &port_colon);
    if (i == std::string_view::npos) return Hosts::kNone;
    if (i < end && text[i] == ',') {
      ++i;
      continue;
    }
    if (i < end && !IsPathStart(text[i])) return Hosts::kNone;
    bool lone = count == 1 && port_colon == std::string_view::npos && i == end;
    return lone ? Hosts::kOneAtTheEnd : Hosts::kAuthority;
  }
}

bool IsHostAt(std::string_view text, std::size_t i, std::size_t end) {
  return HostsAt(text, i, end) != Hosts::kNone;
}

// Whether hosts that HostsAt refuses stand at `i`, as a connection string may name them all
// the same: members joined by ",", ";" or "!", some of them empty or a port alone
// ("h1:1,,h2:2", "h1:1,:2", "h1:1,h2:2,", "h1:1;h2:2", "h1!h2"), up to the URL's end at
// `end` or its path, query or fragment, one of them at least a host. Names are read in
// place, not by a call of HostEnd each.
bool IsRefusedHostListAt(std::string_view text, std::size_t i, std::size_t end) {
  bool host = false;
  bool joined = false;
  for (;;) {
    std::size_t start = i;
    if (i < end && text[i] == '[') {
      i = HostEnd(text, i, end);
      if (i == std::string_view::npos) return false;
      host = true;
    } else {
      i = HostNameEnd(text, i, end);
      host = host || i != start;
      if (i < end && text[i] == ':') i = DigitsEnd(text, i + 1, end);
    }
    if (i < end && IsHostJoin(text[i])) {
      joined = true;
      ++i;
      continue;
    }
    return host && joined && (i == end || IsPathStart(text[i]));
  }
}

// Whether ports alone stand at `i` (":1,:2", ":5432"), joined as hosts are, up to the URL's
// end at `end` or its path, query or fragment.
bool IsPortListAt(std::string_view text, std::size_t i, std::size_t end) {
  bool port = false;
  for (;;) {
    if (i < end && text[i] == ':') {
      std::size_t digits = DigitsEnd(text, i + 1, end);
      if (digits == i + 1) return false;
      port = true;
      i = digits;
    }
    if (i < end && IsHostJoin(text[i])) {
      ++i;
      continue;
    }
    return port && (i == end || IsPathStart(text[i]));
  }
}

// Whether the digits after the colon at `colon` can be a port before a path, query or
// fragment ("h.example.test:8443/a"): one to five of them, 65535 at most.
bool ReadsAsAPort(std::string_view text, std::size_t colon, std::size_t end) {
  std::size_t i = colon + 1;
  unsigned value = 0;
  while (i < end && IsAsciiDigit(text[i]) && i - colon <= 5) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    ++i;
  }
  return i > colon + 1 && value <= 65535 && i < end && IsPathStart(text[i]);
}

// Whether the scheme before the "://" at `separator` is one whose URLs every HTTP client
// reads by the URL standard: http, https, ws or wss, in any letter case.
bool IsWebScheme(std::string_view text, std::size_t separator) {
  auto in_scheme = [](char c) {
    return IsAsciiLetterOrDigit(c) || c == '+' || c == '-' || c == '.';
  };
  std::size_t start = separator;
  while (start > 0 && separator - start <= 5 && in_scheme(text[start - 1])) --start;
  if (start > 0 && in_scheme(text[start - 1])) return false;  // a longer scheme
  std::string_view scheme = text.substr(start, separator - start);
  for (std::string_view web : {"http", "https", "ws", "wss"}) {
    if (toolkit::EqualFoldASCII(scheme, web)) return true;
  }
  return false;
}

// The text the URL masker reads, with what it looks up there more than once: where a URL
// ends, the "@" that hosts follow, whether a URL runs on to a cut. Each is kept and looked
// for again only past what was looked at, so that URLs run together (a "://" inside a URL)
// or many URLs with no "@" in them are read once over, not once per URL.
class UrlText {
 public:
  explicit UrlText(std::string_view text) : text_(text) {}

  std::string_view text() const { return text_; }

  // Where the URL whose authority starts at `authority` ends.
  std::size_t UrlEnd(std::size_t authority) {
    if (authority < url_from_ || authority > url_end_) {
      url_from_ = authority;
      url_end_ = authority;
      while (url_end_ < text_.size() && !IsUrlEnd(text_[url_end_])) ++url_end_;
    }
    return url_end_;
  }

  // The first "@" in [from, end) that hosts follow, or npos; when `authority_only`, hosts
  // that only an authority is (Hosts::kAuthority).
  std::size_t AtBeforeHosts(std::size_t from, std::size_t end, bool authority_only) {
    return FirstAt(searches_[authority_only ? 1 : 0], from, end, [&](std::size_t at) {
      Hosts hosts = HostsAt(text_, at + 1, end);
      return hosts == Hosts::kAuthority || (hosts == Hosts::kOneAtTheEnd && !authority_only);
    });
  }

  // The first "@" in [from, end) before hosts that HostsAt refuses (IsRefusedHostListAt), or
  // npos.
  std::size_t AtBeforeRefusedHosts(std::size_t from, std::size_t end) {
    return FirstAt(searches_[2], from, end,
                   [&](std::size_t at) { return IsRefusedHostListAt(text_, at + 1, end); });
  }

  // The last "@" in [from, end) that a path, query or fragment follows at once, as in a
  // local socket's URL ("db://u:p@/app?host=/run"), or npos.
  std::size_t LastAtBeforeNoHost(std::size_t from, std::size_t end) {
    if (no_host_end_ != end) {
      no_host_end_ = end;
      no_host_at_ = std::string_view::npos;
      for (std::size_t i = end; i-- > 1 && i > no_host_floor_;) {
        if (text_[i - 1] == '@' && IsPathStart(text_[i])) {
          no_host_at_ = i - 1;
          break;
        }
      }
      no_host_floor_ = end;
    }
    return no_host_at_ != std::string_view::npos && no_host_at_ >= from ? no_host_at_
                                                                        : std::string_view::npos;
  }

  // Whether the URL that ends at `end` runs on to the cut at the text's end: a cut may fall
  // inside an escape too ("\\u00", "\\"), so backslashes up to the cut are its.
  bool ReachesTheCut(std::size_t end) {
    if (end < cut_from_ || end > cut_stop_) {
      cut_from_ = end;
      cut_stop_ = end;
      while (cut_stop_ < text_.size() && (text_[cut_stop_] == '\\' || !IsUrlEnd(text_[cut_stop_])))
        ++cut_stop_;
    }
    return cut_stop_ == text_.size();
  }

 private:
  struct Search {
    std::size_t from = std::string_view::npos;
    std::size_t end = std::string_view::npos;
    std::size_t at = 0;  // the "@" found, or `end` for none
  };

  // The first "@" in [from, end) that `follows` holds for, or npos, kept in `search`.
  template <typename Follows>
  std::size_t FirstAt(Search& search, std::size_t from, std::size_t end, Follows follows) {
    if (search.end != end || from < search.from || from > search.at) {
      search = {from, end, end};
      std::string_view url = text_.substr(0, end);
      for (std::size_t at = url.find('@', from); at != std::string_view::npos;
           at = url.find('@', at + 1)) {
        if (follows(at)) {
          search.at = at;
          break;
        }
      }
    }
    return search.at == end ? std::string_view::npos : search.at;
  }

  std::string_view text_;
  std::size_t url_from_ = std::string_view::npos;
  std::size_t url_end_ = 0;
  std::size_t cut_from_ = std::string_view::npos;
  std::size_t cut_stop_ = 0;
  std::array<Search, 3> searches_{};  // before hosts, an authority, refused hosts
  std::size_t no_host_end_ = std::string_view::npos;
  std::size_t no_host_at_ = std::string_view::npos;
  std::size_t no_host_floor_ = 0;  // where the last URL looked at began at the latest
};

struct UserPart {
  std::size_t colon;  // before the password; npos when the whole user part is hidden
  std::size_t end;    // the "@" before the host, or the end of a text cut short
};

// Where a password whose colon is at `colon` ends, in the rule's order: the first "@" in the
// URL that hosts follow, or, when the password reads as a port and a path, the first that an
// authority's hosts follow; else the last that no host but a path follows; else the end of a
// text cut short in it (one that reads as a port and a path stays); else the first "@" before
// hosts the host reading refuses. npos when there is none.
std::size_t PasswordEnd(UrlText& url, std::size_t colon, std::size_t end, bool cut) {
  bool port_like = ReadsAsAPort(url.text(), colon, end);
  std::size_t at = url.AtBeforeHosts(colon + 1, end, port_like);
  if (at == std::string_view::npos) at = url.LastAtBeforeNoHost(colon + 1, end);
  if (at != std::string_view::npos) return at;
  if (cut && !port_like && url.ReachesTheCut(end)) return end;
  return url.AtBeforeRefusedHosts(colon + 1, end);
}

// The user part of the URL whose authority starts at `authority` and which ends at `end`,
// when hosts follow it (the rule above).
std::optional<UserPart> UserPartBeforeHosts(UrlText& url, std::size_t authority, std::size_t end,
                                            bool cut) {
  std::string_view text = url.text();
  std::size_t first = authority;
  while (first < end && std::string_view(":/?#@").find(text[first]) == std::string_view::npos)
    ++first;
  if (first == end) return std::nullopt;
  if (text[first] == '@') {
    if (first == authority) return std::nullopt;
    // A user name alone before hosts is a token, before hosts the host reading refuses too;
    // but a host, a port and a path after it ("ann@mail.example.test:12/x@h1/app"), or a
    // colon in refused hosts ("TOKEN@h1:1;h2:2/a@b"), may as well be the rest of a user name
    // that holds an "@" and a password: then all up to the "@" that ends the password is
    // hidden, the user name with it, since either reading holds a secret.
    std::size_t port_colon = std::string_view::npos;
    std::size_t host_end = HostEnd(text, first + 1, end, &port_colon);
    bool hosts = IsHostAt(text, first + 1, end);
    bool port_and_path =
        port_colon != std::string_view::npos && host_end < end && IsPathStart(text[host_end]);
    if (hosts && !port_and_path) return UserPart{std::string_view::npos, first};
    // Hosts the host reading refuses make the user name a token too, and so do ports alone;
    // the hosts are looked for as a password's end is, so that PasswordEnd below finds the
    // search kept.
    bool token = hosts || url.AtBeforeRefusedHosts(first, end) == first ||
                 IsPortListAt(text, first + 1, end);
    std::optional<UserPart> the_token;
    if (token) the_token = UserPart{std::string_view::npos, first};
    // Else the user name may hold the first "@", and its password start at the colon after it
    // ("ann@mail.example.test:S/1@h1/app").
    std::size_t colon = port_colon;
    if (!hosts) {
      colon = first + 1;
      while (colon < end && text[colon] != ':' && !IsPathStart(text[colon])) ++colon;
      if (colon == end || text[colon] != ':') return the_token;
    }
    std::size_t hidden = token ? std::string_view::npos : colon;
    if (std::size_t at = PasswordEnd(url, colon, end, cut); at != std::string_view::npos) {
      return UserPart{hidden, at};
    }
    return the_token;
  }
  if (text[first] != ':') return std::nullopt;
  std::size_t digits = DigitsEnd(text, first + 1, end);
  if (digits > first + 1 && digits == end) return std::nullopt;  // a port that ends the URL
  // Hosts alone have no user part; one host with digits before a path may be a user part.
  bool one_host_and_digits =
      digits > first + 1 && IsPathStart(text[digits]) && HostEnd(text, authority, end) == digits;
  if (!one_host_and_digits && IsHostAt(text, authority, end)) return std::nullopt;
  if (std::size_t at = PasswordEnd(url, first, end, cut); at != std::string_view::npos) {
    return UserPart{first, at};
  }
  return std::nullopt;
}

// The user part as the authority alone shows it, up to its first "/", "?" or "#": its last
// "@" ends it and its first colon starts the password, whatever follows the "@" (a host
// named in other letters, none at all as in "db://u:p@/app", a user name that holds an "@"
// before it). In a text cut short, an authority that runs to the cut with no "@" is a user
// part from its colon on.
std::optional<UserPart> UserPartOfTheAuthority(UrlText& url, std::size_t authority, std::size_t end,
                                               bool cut) {
  std::string_view text = url.text();
  std::size_t authority_end = authority;
  while (authority_end < end && !IsPathStart(text[authority_end])) ++authority_end;
  std::string_view part = text.substr(authority, authority_end - authority);
  std::size_t at = part.rfind('@');
  if (at == std::string_view::npos) {
    if (!cut || authority_end != end || !url.ReachesTheCut(end)) return std::nullopt;
    at = part.size();
  }
  std::size_t colon = part.substr(0, at).find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return UserPart{authority + colon, authority + at};
}

// Whether an HTTP client reads the URL whose authority starts at `authority` and which ends
// at `end` (the rule above): the text before its first "/", "?" or "#" is a host with perhaps
// a port (one to five digits, 65535 at most), a user part perhaps before them, which
// `*user` is set to. False when no path, query or fragment follows.
bool ReadsAsAnHttpClientDoes(std::string_view text, std::size_t authority, std::size_t end,
                             std::optional<UserPart>* user) {
  std::size_t authority_end = authority;
  while (authority_end < end && !IsPathStart(text[authority_end])) ++authority_end;
  if (authority_end == end) return false;
  std::string_view part = text.substr(authority, authority_end - authority);
  std::size_t at = part.rfind('@');
  std::size_t host = at == std::string_view::npos ? authority : authority + at + 1;
  std::size_t port_colon = std::string_view::npos;
  if (HostEnd(text, host, authority_end, &port_colon) != authority_end ||
      (port_colon != std::string_view::npos && !ReadsAsAPort(text, port_colon, end))) {
    return false;
  }
  *user = std::nullopt;
  if (at != std::string_view::npos) {
    std::size_t colon = part.substr(0, at).find(':');
    *user = UserPart{colon == std::string_view::npos ? colon : authority + colon, authority + at};
  }
  return true;
}

// Whether hosts alone that begin with a host in brackets stand at `i`, joined in any way (as
// HostsAt or IsRefusedHostListAt reads them, one alone too), up to the URL's end at `end` or
// its path, query or fragment: no user name starts with a bracket. Read here on its own, as
// calling those readers from here too costs the search for an "@" their inlining.
bool IsBracketedHostListAt(std::string_view text, std::size_t i, std::size_t end) {
  if (i >= end || text[i] != '[') return false;
  for (;;) {
    if (i < end && text[i] == '[') {
      i = HostEnd(text, i, end);
      if (i == std::string_view::npos) return false;
    } else {
      i = HostNameEnd(text, i, end);
      if (i < end && text[i] == ':') i = DigitsEnd(text, i + 1, end);
    }
    if (i < end && IsHostJoin(text[i])) {
      ++i;
      continue;
    }
    return i == end || IsPathStart(text[i]);
  }
}

// The user part of the URL whose authority starts at `authority` and which ends at `end`: for
// a `web` scheme, the one an HTTP client reads where it reads one; none before hosts alone
// that begin with a host in brackets; else the one that hosts follow, else the one its
// authority shows. One whose password is empty, or begins with "@", is hidden whole.
std::optional<UserPart> FindUserPart(UrlText& url, std::size_t authority, std::size_t end, bool cut,
                                     bool web) {
  std::optional<UserPart> user;
  if (!(web && ReadsAsAnHttpClientDoes(url.text(), authority, end, &user))) {
    if (IsBracketedHostListAt(url.text(), authority, end)) return std::nullopt;
    user = UserPartBeforeHosts(url, authority, end, cut);
    if (!user) user = UserPartOfTheAuthority(url, authority, end, cut);
  }
  // An "@" right after the colon, with a user name before it ("KEY:@h"), may end an empty
  // password: the user name is hidden with the password.
  if (user && user->colon != std::string_view::npos && user->colon > authority &&
      user->colon < user->end && user->colon + 1 < end && url.text()[user->colon + 1] == '@') {
    user->colon = std::string_view::npos;
  }
  return user;
}

// Where the "://" of a text that is a URL starts ("https://..."), or npos.
std::size_t SchemeEnd(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() &&
         (IsAsciiLetterOrDigit(text[i]) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
    ++i;
  if (i == 0 || !IsAsciiLower(ToLower(text[0])) || !text.substr(i).starts_with("://")) {
    return std::string_view::npos;
  }
  return i;
}

}  // namespace

// scheme://user:password@host: the password becomes the mask, and so does a user name
// alone (scheme://token@host), which is most often a token, or one with an empty password
// (scheme://key:@host), an API key most often. In a text cut short, a user part that
// reaches the cut before its "@" is hidden from its colon on.
std::string MaskUrlPasswords(std::string_view text, bool cut) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  SchemeSeparators separators(text);
  UrlText url(text);
  while (true) {
    auto [scheme_end, separator] = separators.Next(i);
    if (scheme_end == std::string_view::npos) break;
    std::size_t authority = scheme_end + separator;
    out.append(text.substr(i, authority - i));
    i = authority;
    auto user =
        FindUserPart(url, authority, url.UrlEnd(authority), cut, IsWebScheme(text, scheme_end));
    if (!user) continue;
    std::size_t hidden = user->colon == std::string_view::npos ? authority : user->colon + 1;
    if (hidden >= user->end || text.substr(hidden).starts_with(kPrivateDataPlaceholder)) continue;
    out.append(text.substr(authority, hidden - authority));
    out.append(kPrivateDataPlaceholder);
    i = user->end;
  }
  out.append(text.substr(i));
  return out;
}

bool IsUrlWithoutAUserPart(std::string_view text) {
  std::size_t scheme_end = SchemeEnd(text);
  if (scheme_end == std::string_view::npos) return false;
  UrlText url(text);
  return !FindUserPart(url, scheme_end + 3, url.UrlEnd(scheme_end + 3), false,
                       IsWebScheme(text, scheme_end));
}

}  // namespace zt::sdk::trace
