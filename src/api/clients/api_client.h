// A configured client of one platform service over the shared REST client: the service's
// base URL (asked afresh on every request), the "Authorization" value from a token
// provider, an optional hook that adds service-specific parts, one token refresh and one
// resend on HTTP 401, the user's messages for network and certificate failures, and the
// service's decoder for error replies.
//
//   std::vector<api::models::Region> regions;
//   Reply reply = client.Get("/v2/regions", DecodeInto(regions));
//   if (reply.response.status_code == 404) ...   // the response is there on errors too
//   if (reply.error) return Fail(*reply.error);
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "api/clients/pagination.h"
#include "sdk/rest/client.h"
#include "sdk/rest/listing.h"
#include "sdk/rest/listing_bound.h"
#include "sdk/rest/request.h"
#include "toolkit/error.h"
#include "toolkit/json_record.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::api::clients {

namespace rest = sdk::rest;

// The source of the "Authorization" value (token type, a blank and the access token).
class TokenProvider {
 public:
  virtual ~TokenProvider() = default;
  virtual Result<std::string> GetToken(const rest::Client& client) = 0;
  // Obtains a new token pair, stores it, and returns the new "Authorization" value.
  virtual Result<std::string> RefreshToken(const rest::Client& client) = 0;
};

using URLGetter = std::function<std::string()>;
// Decodes an error reply: HTTP status and body in, the error out.
using ErrHandler = std::function<Error(int status_code, std::string_view body)>;
using BeforeHandler = std::function<Status(rest::Request& request)>;

// What one exchange gave: the response (status 0 and no headers when no reply was
// received) and the error, if any. The response is there beside an error reply's error.
struct Reply {
  rest::Response response;
  std::optional<Error> error;
  // For a paged listing, which page the response belongs to (1 for the first); 0 for a
  // single request.
  int page = 0;
  bool ok() const { return !error.has_value(); }
};

// True for a reply that means "no such list": HTTP 404 on a single request or on the first
// page of a listing. A 404 on a later page is an error like any other, so that what was
// gathered is never passed off as the whole list.
inline bool IsEmptyListReply(const Reply& reply) {
  return reply.response.status_code == 404 && reply.page <= 1;
}

// A result target that reads a JSON reply into a record by the toolkit's rules (any type
// with a DescribeJson, a vector of them, ...). The record must outlive the call.
template <class T>
rest::ResultTarget DecodeInto(T& record) {
  return rest::ResultTarget::Json([&record](const nlohmann::ordered_json& value) {
    return toolkit::DecodeJsonValue(value, &record);
  });
}

// A value made into one path segment: escaped as a segment ("/" included), and "." or ".."
// written with escaped dots, so that path cleaning can never make it name another resource.
// An empty value gives an empty segment; callers refuse empty names before.
std::string PathSegment(std::string_view value);

// Maps a failed exchange's error to the one the user sees: a failed connection gets the
// proxy tip, an invalid certificate becomes InvalidSSLCert naming `host`; anything else is
// returned unchanged.
Error WrapNetworkErrors(std::string_view host, const Error& error);

class APIClient {
 public:
  // Both must outlive the client.
  APIClient(const rest::Client& rest_client, const sdk::configuration::core_config::Reader& config);

  void SetTokenProvider(std::shared_ptr<TokenProvider> provider) {
    token_provider_ = std::move(provider);
  }
  void SetBaseURL(URLGetter base_url) { base_url_ = std::move(base_url); }
  void SetOnError(ErrHandler on_error) { on_error_ = std::move(on_error); }
  void SetBefore(BeforeHandler before) { before_ = std::move(before); }
  // The most pages one GetPaginated follows (kMaxPages unless set).
  void SetMaxPages(int pages) { max_pages_ = pages; }
  // The most one walk takes in (rest::kMaxListingBytes unless set).
  void SetMaxListingBytes(std::uint64_t bytes) { max_listing_bytes_ = bytes; }

  // Far more pages than any listing has; a server that links a new page from every page
  // cannot keep a walk going for ever.
  static constexpr int kMaxPages = 10000;

  // The base URL right now; empty when the client has none.
  std::string BaseURL() const { return base_url_ ? base_url_() : std::string(); }
  bool HasBaseURL() const { return static_cast<bool>(base_url_); }
  const rest::Client& RestClient() const { return *rest_client_; }
  const sdk::configuration::core_config::Reader& Config() const { return *config_; }

  // The base URL followed by the cleaned path; without a base URL the path untouched.
  std::string URL(std::string_view path) const;

  // Sends a prepared request (its URL joined by the caller) with the token, the hook, the
  // one refresh on 401 and the error decoder. The request keeps the "Authorization" set.
  Reply SendRequest(rest::Request& request, const rest::ResultTarget& result = {}) const;

  Reply Get(std::string_view path, const rest::ResultTarget& result = {}) const;
  Reply Delete(std::string_view path) const;
  // The body: a text sent as it is, an nlohmann JSON value, or a record with a
  // DescribeJson written as JSON.
  template <class Body>
  Reply Put(std::string_view path, const Body& body, const rest::ResultTarget& result = {}) const {
    return SendWithBody("PUT", path, body, result);
  }
  template <class Body>
  Reply Patch(std::string_view path, const Body& body,
              const rest::ResultTarget& result = {}) const {
    return SendWithBody("PATCH", path, body, result);
  }
  template <class Body>
  Reply Post(std::string_view path, const Body& body, const rest::ResultTarget& result = {}) const {
    return SendWithBody("POST", path, body, result);
  }

  // Walks the pages from `path` on: each item goes to `callback` in page order until it
  // returns false. The response is the last page's. A page link that was already fetched, a
  // page past the bound of pages, or a page that takes the walk past rest::kMaxListingBytes
  // (its items not handed on) ends the walk with an error rather than going on for ever.
  // The bound of bytes holds here too: the callback may keep what it is given, as most
  // repositories' do, and the walk cannot tell.
  template <class T>
  Reply GetPaginated(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                     const std::function<bool(T&)>& callback) const;
  // The same walk for a listing that keeps none of the items it is given (it makes its rows
  // of them): the bound of bytes then counts the pages that went before as the rows they
  // left (rest::kListedRowBytes each), not their text and records.
  template <class T>
  Reply StreamPaginated(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                        const std::function<bool(const T&)>& callback) const;
  // The same walk keeping every item in *all, in page order: each page's records stay in
  // the buffer they were read into, so that none is moved again and a large listing is
  // never held twice while a list grows.
  template <class T>
  Reply ListPaginated(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                      rest::Listing<T>* all) const;
  // The same into one vector, for the short lists that must be one: the first page's buffer
  // is the vector, and each page after it moves in as it is read and goes, so that the walk
  // never holds every page beside the vector they would all move into. The vector's room
  // counts as held, and while it grows its old room and its new one beside the page: a
  // listing that could not move into it within the bound is refused before it grows.
  template <class T>
  Reply ListPaginated(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                      std::vector<T>* all) const;
  // The walk itself: each page's items go to `take`, which may keep them (`keeps`), until it
  // returns false. What the walk holds, the pages kept and the page being read (its text and
  // its records, counted as they are made), stays within the bound of bytes.
  template <class T>
  Reply WalkPages(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                  const std::function<bool(std::vector<T>&)>& take, bool keeps = true) const {
    return Walk<T>(
        path, handler,
        [&take](std::vector<T>& items, rest::ListingTally&) {
          return take(items) ? Taken::kMore : Taken::kStop;
        },
        keeps);
  }

 private:
  // What taking a page's items gave: the walk goes on, ends there, or ends with the error of
  // a listing past its bound (the taker would hold more than it leaves room for).
  enum class Taken { kMore, kStop, kPastBound };
  // WalkPages, its taker given the walk's count too (`take(items, tally)`), in which it counts
  // what it holds beyond the records (rest::ListingTally::HoldRoom).
  template <class T, class Take>
  Reply Walk(std::string_view path, const PaginatedResourcesHandler<T>& handler, Take&& take,
             bool keeps = true) const;

  template <class Body>
  Reply SendWithBody(std::string method, std::string_view path, const Body& body,
                     const rest::ResultTarget& result) const {
    rest::Request request(std::move(method), URL(path));
    if constexpr (toolkit::JsonRecord<Body>) {
      auto text = toolkit::EncodeJson(body);
      if (!text) return Reply{{}, text.error()};
      request.Body(std::move(*text));
    } else {
      request.Body(body);
    }
    return SendRequest(request, result);
  }

  static Error PageParseError(const Error& cause);
  static Error RepeatedPageError(const std::string& path);
  static Error TooManyPagesError(int pages);
  static Error TooLargeListingError(int pages, std::uint64_t bound);

  const rest::Client* rest_client_;
  const sdk::configuration::core_config::Reader* config_;
  std::shared_ptr<TokenProvider> token_provider_;
  URLGetter base_url_;
  ErrHandler on_error_;
  BeforeHandler before_;
  int max_pages_ = kMaxPages;
  std::uint64_t max_listing_bytes_ = rest::kMaxListingBytes;
};

std::unique_ptr<APIClient> NewAPIClient(const rest::Client& rest_client,
                                        const sdk::configuration::core_config::Reader& config);

// The lexical cleaning of request paths: a leading "/" added, runs of "/" collapsed, "."
// and ".." resolved, no trailing "/" (the query included); the empty path gives "/".
std::string CleanPath(std::string_view path);

// A client's base URL joined with a path, as repositories join them when they build a
// request themselves: the path untouched when the base is empty, else the base followed by
// CleanPath of the path (the joining URL does for a client with a base URL).
std::string GetFullURL(std::string_view base_url, std::string_view path);

template <class T>
Reply APIClient::GetPaginated(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                              const std::function<bool(T&)>& callback) const {
  return Walk<T>(path, handler, [&callback](std::vector<T>& items, rest::ListingTally&) {
    for (T& item : items) {
      if (!callback(item)) return Taken::kStop;
    }
    return Taken::kMore;
  });
}

template <class T>
Reply APIClient::StreamPaginated(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                                 const std::function<bool(const T&)>& callback) const {
  return Walk<T>(
      path, handler,
      [&callback](std::vector<T>& items, rest::ListingTally&) {
        for (const T& item : items) {
          if (!callback(item)) return Taken::kStop;
        }
        return Taken::kMore;
      },
      /*keeps=*/false);
}

template <class T>
Reply APIClient::ListPaginated(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                               rest::Listing<T>* all) const {
  *all = rest::Listing<T>();
  return Walk<T>(path, handler, [all](std::vector<T>& items, rest::ListingTally&) {
    all->Add(std::move(items));
    return Taken::kMore;
  });
}

template <class T>
Reply APIClient::ListPaginated(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                               std::vector<T>* all) const {
  std::vector<T>().swap(*all);
  return Walk<T>(path, handler, [all](std::vector<T>& items, rest::ListingTally& tally) {
    // The walk counted the records; the room not filled yet is held too.
    auto unfilled = [](const std::vector<T>& list) {
      return std::uint64_t{list.capacity() - list.size()} * sizeof(T);
    };
    if (all->empty()) {
      all->swap(items);
    } else {
      const std::size_t size = all->size() + items.size();
      if (size > all->capacity()) {
        // The new room beside the old one and the page's, a moment: twice the old, or just
        // the records when that is all the bound leaves room for.
        const std::uint64_t twice = 2 * std::uint64_t{all->capacity()};
        std::uint64_t grown = std::max<std::uint64_t>(twice, size);
        if (!tally.Fits(grown * sizeof(T) + unfilled(items))) grown = size;
        if (!tally.Fits(grown * sizeof(T) + unfilled(items))) return Taken::kPastBound;
        all->reserve(static_cast<std::size_t>(grown));
      }
      all->insert(all->end(), std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
      // The page's emptied buffer goes back to the handler for the next page (Recycle).
      items.clear();
    }
    tally.HoldRoom(unfilled(*all));
    return Taken::kMore;
  });
}

template <class T, class Take>
Reply APIClient::Walk(std::string_view path, const PaginatedResourcesHandler<T>& handler,
                      Take&& take, bool keeps) const {
  Reply last;
  std::string current(path);
  std::unordered_set<std::string> fetched;
  rest::ListingTally tally(max_listing_bytes_);
  int number = 0;
  while (!current.empty()) {
    if (!fetched.insert(URL(current)).second) {
      return Reply{last.response, RepeatedPageError(current), number};
    }
    if (number >= max_pages_) return Reply{last.response, TooManyPagesError(number), number};
    // A page is its first JSON value: an empty body is "empty response body", text after
    // the value is not read, and a page that is no JSON gets the parser's own error. The
    // items become records while the body is parsed.
    // The page may take what the walk does not hold yet: its text first, then its records.
    std::optional<Result<Page<T>>> page;
    const std::uint64_t room = tally.room();
    std::size_t body_bytes = 0;
    bool full = false;
    std::uint64_t held = 0;
    last = Get(current, rest::ResultTarget::Body(
                            [&](std::string_view body) {
                              body_bytes = body.size();
                              return handler.ReadBody(body, current, &page, room - body_bytes,
                                                      &full, &held);
                            },
                            rest::BodyLimit(room)));
    last.page = ++number;
    if (full || (last.error && rest::IsReplyTooLarge(*last.error))) {
      return Reply{last.response, TooLargeListingError(number, tally.bound()), number};
    }
    if (last.error) return last;
    if (!page) page = handler.ResourcesOf(nullptr, current);
    Result<Page<T>>& read = *page;
    if (!read) return Reply{last.response, PageParseError(read.error()), number};
    // A page kept stays held: its records, and what they hold beside themselves, counted as
    // its text where that is more (as it is unless its text makes far more than it says). A
    // page made into rows leaves only its rows.
    tally.Add(keeps ? rest::KeptPageBytes(body_bytes, held, read->items.size(), sizeof(T)) : 0,
              read->items.size(), keeps ? sizeof(T) : rest::kListedRowBytes);
    const Taken taken = take(read->items, tally);
    if (taken == Taken::kPastBound) {
      return Reply{last.response, TooLargeListingError(number, tally.bound()), number};
    }
    if (taken == Taken::kStop) return last;
    handler.Recycle(std::move(read->items));
    current = std::move(read->next_url);
  }
  return last;
}

}  // namespace zt::api::clients
