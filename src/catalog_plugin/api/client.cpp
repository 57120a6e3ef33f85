/*
 * Talks to the resource catalog service: it works out the endpoint, sends requests with the user's
 * token and walks listings page by page. Send carries every request; on status 401 it refreshes
 * the token, tries once more and turns error replies into the plugin's own errors. WalkPages
 * fetches a page, lets a PageItems object collect the elements while the body is parsed, hands
 * them on and follows the next link. The walk shares a set of pages seen and a tally of bytes
 * between rounds, and these, with the page limit, guarantee that it ends.
 */
#include "catalog_plugin/api/client.h"

#include <re2/re2.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>
#include <set>

#include "api/endpoints/endpoint_locator.h"
#include "catalog_plugin/api/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "platform/env.h"
#include "platform/system.h"
#include "sdk/http/system_transport.h"
#include "sdk/http/trace_transport.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/rest/error_response.h"
#include "sdk/terminal/color.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace zt::catalog_plugin::api {
namespace {

using i18n::T;
using nlohmann::ordered_json;

constexpr std::string_view kPluginVersionText = "0.1.0";

// Read afresh at each call, so a change in the environment takes effect for a client that already
// exists.
std::string CatalogEndpointVariable() {
  return platform::GetEnvOrEmpty("RESOURCE_CATALOG_ENDPOINT");
}

std::string Lower(std::string text) {
  // The parameter is an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Scheme and host with port, compared without case.
bool SameOrigin(const toolkit::Url& a, const toolkit::Url& b) {
  return Lower(a.scheme) == Lower(b.scheme) && Lower(a.host) == Lower(b.host);
}

// What the walk knows a page by: its URL with scheme and host in lower case, so that a
// page named again in other letters is still a page named again.
std::string PageKey(const toolkit::Url& url) {
  // Path and query keep their case, since two pages may differ in nothing else.
  toolkit::Url key = url;
  key.scheme = Lower(key.scheme);
  key.host = Lower(key.host);
  return key.String();
}

}  // namespace

// Found by the record reader beside the page record.
void DescribeJson(toolkit::JsonFields& f, PaginatedResource& page) {
  // "resources" is left out on purpose of this description: DecodePage looks it up itself, to keep
  // the list in place instead of copying it.
  f.Field("offset", &page.Offset)
      .Field("limit", &page.Limit)
      .Field("next", &page.Next)
      .Field("resource_count", &page.ResourceCount);
}

std::string endpointOfSubdomain(std::string_view endpoint, std::string_view subdomain) {
  if (endpoint.empty()) return "";
  // The first group is an optional scheme, then comes the first label, and the second group takes
  // everything from the first dot on. With the subdomain resource-catalog, api.r.example becomes
  // resource-catalog.r.example. An endpoint without a dot does not match and comes back unchanged.
  static const RE2 host_label(R"((^https?://)?[^\.]+(\..+)+)");
  std::string rewrite = "\\1";
  for (char c : subdomain) {
    if (c == '\\') rewrite += '\\';  // a literal backslash in a rewrite is doubled
    rewrite += c;
  }
  rewrite += "\\2";
  std::string result(endpoint);
  RE2::GlobalReplace(&result, host_label, rewrite);
  return result;
}

// The environment variable wins over everything, then the two known cloud names have fixed
// endpoints. For any other cloud the first label of its API endpoint is replaced, and an empty API
// endpoint gives an empty result.
std::string resourceCatalogEndpoint(sdk::plugin::PluginContext& context) {
  if (std::string variable = CatalogEndpointVariable(); !variable.empty()) return variable;
  std::string cloud = context.CloudName();
  if (cloud == "zantrel") return std::string(zt::api::endpoints::kPublicResourceCatalogEndpoint);
  if (cloud == "staging") return std::string(zt::api::endpoints::kStagingResourceCatalogEndpoint);
  return endpointOfSubdomain(context.APIEndpoint(), "resource-catalog");
}

std::string cleanPath(std::string_view path) { return toolkit::CleanRootedPath(path); }

Result<PaginatedResource> DecodePage(ordered_json& value) {
  PaginatedResource page;
  if (auto read = toolkit::DecodeJsonValue(value, &page); !read) return Fail(read.error());
  // The member is found as the record reader matches keys.
  if (value.is_object()) {
    // RawResources points into value, so value must outlive the page and must not be changed in
    // between. The cast is allowed because value itself is not const, and Resources needs write
    // access to move the elements out.
    page.RawResources = const_cast<ordered_json*>(toolkit::JsonReader(value).Find("resources"));
  }
  return page;
}

Result<std::vector<ordered_json>> Resources(const PaginatedResource& page) {
  std::vector<ordered_json> elements;
  // A missing key is an error here, unlike null, which gives no elements. Decoding an empty text
  // is done only for its error message.
  if (page.RawResources == nullptr) {
    // What the JSON reader says of the missing member, as of empty input.
    auto read = toolkit::DecodeJson("", &elements);
    return Fail(read ? Error("unexpected end of JSON input", ErrorKind::kParse) : read.error());
  }
  ordered_json& resources = *page.RawResources;
  // Anything but an array goes to the decoder, which either reports the wrong type or accepts null
  // and leaves the list empty.
  if (!resources.is_array()) {
    if (auto read = toolkit::DecodeJsonValue(resources, &elements); !read) {
      return Fail(read.error());
    }
    return elements;  // null
  }
  // Taken rather than copied: a copy holds a large page twice.
  elements = std::move(resources.get_ref<ordered_json::array_t&>());
  // The moved-from array is replaced by an empty one, so that the tree stays valid; a second call
  // for the same page returns no elements.
  resources = ordered_json::array();
  return elements;
}

std::shared_ptr<sdk::http::Client> httpClient(sdk::plugin::PluginContext& context) {
  sdk::http::TransportOptions options;
  options.insecure_skip_verify = context.IsSSLDisabled();
  auto transport = sdk::http::NewTraceLoggingTransport(sdk::http::NewSystemTransport(options));
  // Beyond a century the time-out could never fire, and a huge stored value would overflow
  // the clock's arithmetic: it counts as none.
  constexpr std::int64_t kLongestTimeoutSeconds = 100LL * 365 * 24 * 3600;
  // A stored 30 becomes 30000 milliseconds. Zero, a negative number or more than 3153600000
  // seconds leaves the time-out at 0.
  std::int64_t seconds = context.HTTPTimeout();
  std::chrono::milliseconds timeout(0);
  if (seconds > 0 && seconds <= kLongestTimeoutSeconds) timeout = std::chrono::seconds(seconds);
  return std::make_shared<sdk::http::Client>(std::move(transport), timeout);
}

sdk::http::Header defaultHeader(sdk::plugin::PluginContext& context) {
  sdk::http::Header header;
  header.Set("User-Agent", "resource catalog CLI plugin v " + std::string(kPluginVersionText) +
                               " /" + Lower(std::string(platform::OsName())));
  // Without a token the header is left out rather than sent empty; a request answered with 401
  // then leads Send to ask for a new token.
  if (std::string token = context.IAMToken(); !token.empty()) header.Set("Authorization", token);
  header.Set("Accept-Language", "*");
  return header;
}

// The REST client is built from the member http_client_, because the parameter has been moved from
// by then. That member must therefore be declared before rest_ in the class.
Client::Client(std::string endpoint, sdk::plugin::PluginContext& context,
               std::shared_ptr<sdk::http::Client> http_client)
    : endpoint_(std::move(endpoint)),
      context_(context),
      http_client_(std::move(http_client)),
      rest_(std::make_unique<rest::Client>(http_client_, defaultHeader(context))) {}

std::unique_ptr<Client> NewClient(std::string endpoint, sdk::plugin::PluginContext& context) {
  return std::make_unique<Client>(std::move(endpoint), context, httpClient(context));
}

Result<rest::Response> Client::Send(const rest::Request& request,
                                    const rest::ResultTarget& result) {
  rest::Response received;
  Result<rest::Response> response = rest_->Do(request, result, {}, &received);
  // The status is taken from received and not from response, so it can be seen even when Do
  // returns an error. The retry happens once: a second 401 is handled like any other error reply.
  if (received.status_code == 401) {
    auto token = context_.RefreshIAMToken();
    if (!token) {
      return Fail(T("Login expired. Use '{{.Command}}' to relogin and try again.\n",
                    {{"Command", sdk::terminal::EntityNameColor(context_.CLIName() + " login")}}));
    }
    // Every later request of this client carries the new token too.
    sdk::http::Header header = rest_->DefaultHeader();
    header.Set("Authorization", *token);
    // The new client is made from a copy of the old headers with only Authorization replaced, over
    // the same HTTP client, so the other headers and the time-out stay as they were.
    rest_ = std::make_unique<rest::Client>(http_client_, std::move(header));
    received = {};
    response = rest_->Do(request, result, {}, &received);
  }
  if (!response) {
    // Only errors that carry a reply from the service are translated; others, such as a failed
    // connection, go back unchanged.
    if (const auto* reply = rest::AsErrorResponse(response.error())) {
      return Fail(handleErrorResponse(reply->StatusCode, reply->Message, reply->Complete));
    }
  }
  return response;
}

// An empty endpoint means the path is already the full address and is returned untouched, even
// when the environment variable is set. Otherwise the variable replaces the endpoint given to the
// client, and the cleaned path is appended.
std::string Client::URL(std::string_view path) const {
  if (endpoint_.empty()) return std::string(path);
  std::string base = CatalogEndpointVariable();
  if (base.empty()) base = endpoint_;
  return base + cleanPath(path);
}

// The path goes through URL, as in the other verbs below; WalkPages, by contrast, sends the URL it
// was given.
Result<rest::Response> Client::Get(std::string_view url, const rest::ResultTarget& result) {
  return Send(rest::GetRequest(URL(url)), result);
}

Result<rest::Response> Client::Put(std::string_view url, const ordered_json& body,
                                   const rest::ResultTarget& result) {
  return Send(rest::PutRequest(URL(url)).Body(body), result);
}

Result<rest::Response> Client::Patch(std::string_view url, const ordered_json& body,
                                     const rest::ResultTarget& result) {
  return Send(rest::PatchRequest(URL(url)).Body(body), result);
}

Result<rest::Response> Client::Post(std::string_view url, const ordered_json& body,
                                    const rest::ResultTarget& result) {
  return Send(rest::PostRequest(URL(url)).Body(body), result);
}

Result<rest::Response> Client::Delete(std::string_view url) {
  return Send(rest::DeleteRequest(URL(url)));
}

// Turns the next link of a page into a full URL and records it in walked. It fails for a link that
// does not parse, leaves the first page's origin or was seen before.
Result<std::string> NextPageURL(const toolkit::Url& first, std::string_view current,
                                std::string_view next, std::set<std::string>& walked) {
  // Resolving against the current page lets the service send a relative link: ?offset=50 keeps the
  // host and path and changes the query.
  auto resolved = toolkit::ResolveReference(current, next);
  if (!resolved) return Fail(resolved.error());
  auto parsed = toolkit::ParseUrl(*resolved);
  if (!parsed) return Fail(parsed.error());
  // The origin must stay that of the first page, because each request of the client carries its
  // default headers, the token among them.
  if (!SameOrigin(first, *parsed)) {
    return Fail(
        T("The catalog service named a next page on another host: {{.URL}}", {{"URL", *resolved}}));
  }
  // The insert both tests and records the page. WalkPages uses the size of the same set as its
  // page count, so nothing else should be added to it.
  if (!walked.insert(PageKey(*parsed)).second) {
    return Fail(T("The catalog service named the page {{.URL}} again", {{"URL", *resolved}}));
  }
  return resolved;
}

namespace {

// The elements kept as they are, for the handler of raw pages.
class RawPageItems final : public PageItems {
 public:
  // The handler is held by reference, so it must live as long as this object.
  explicit RawPageItems(const PageHandler& handle) : handle_(handle) {}
  void Begin(std::size_t list, std::size_t elements, std::size_t bytes) override {
    if (most_.size() <= list) most_.resize(list + 1, 0);
    // Each element takes a byte and a comma at least.
    most_[list] = bound().Begin(At(list), elements, bytes, 2);
  }
  // A list that was not announced by Begin has no entry in most_ and is charged with the largest
  // possible count. The charge covers the node itself and all that its tree holds.
  void Element(std::size_t list, std::size_t, ordered_json& element) override {
    // The tree is kept whole.
    if (full() || !bound().Charge(At(list), list < most_.size() ? most_[list] : ~std::size_t{0},
                                  sizeof(ordered_json) + toolkit::JsonTreeBytes(element))) {
      // A refused element is dropped without an error here; WalkPages checks full() after the
      // reply and stops before the handler could see a shortened page.
      return;
    }
    At(list).push_back(std::move(element));
  }
  // A body may hold more than one list under the key, so TakePage names the one that counts, and
  // this must happen before Handle.
  Result<std::size_t> Use(std::size_t list) override {
    used_ = list;
    return At(list).size();
  }
  Result<bool> Handle() override {
    auto answer = handle_(At(used_));
    // Cleared even when the handler failed, so the next page starts with no elements of this one.
    lists_.clear();
    most_.clear();
    return answer;
  }
  std::size_t ItemSize() const override { return sizeof(ordered_json); }

 private:
  // Growing lists_ can move the inner vectors, so a reference returned here must not be kept
  // across a call with a higher number.
  std::vector<ordered_json>& At(std::size_t list) {
    if (lists_.size() <= list) lists_.resize(list + 1);
    return lists_[list];
  }
  const PageHandler& handle_;
  std::vector<std::vector<ordered_json>> lists_;
  std::vector<std::size_t> most_;  // the elements each list's text can make
  std::size_t used_ = 0;
};

}  // namespace

Result<ordered_json> ParsePageBody(std::string_view body, PageItems& items,
                                   std::size_t expected_items) {
  return rest::ParsePageBody(body, "resources", items, expected_items);
}

// Joins the two results of parsing: the page's own fields from value, and the elements already
// held by items. The returned page still points into value, which must stay alive while
// RawResources is used.
Result<ReadPage> TakePage(ordered_json& value, PageItems& items) {
  auto page = DecodePage(value);
  if (!page) return Fail(page.error());
  if (page->RawResources != nullptr) {
    // A streamed list leaves only a marker in the tree, and its number tells which of the
    // collected lists to use.
    if (auto list = toolkit::StreamedListNumber(*page->RawResources)) {
      auto count = items.Use(*list);
      if (!count) return Fail(count.error());
      return ReadPage{*page, *count};
    }
  }
  // Every list under the key went to `items`: what is left is null (no items), something
  // that is no list, or nothing.
  auto elements = Resources(*page);
  // The elements themselves are not needed; the call is made for its errors on a missing key or a
  // value that is no list.
  if (!elements) return Fail(elements.error());
  return ReadPage{*page, 0};
}

Status Client::GetPaginated(std::string_view url, const PageHandler& handle) {
  RawPageItems items(handle);
  return WalkPages(url, items);
}

Status Client::WalkPages(std::string_view url, PageItems& items, bool keeps) {
  std::string current(url);
  auto first = toolkit::ParseUrl(current);
  if (!first) return Fail(first.error());
  // The first page is entered at once, so a link back to it is caught and walked.size() counts the
  // page being fetched.
  std::set<std::string> walked{PageKey(*first)};
  rest::ListingTally tally(max_listing_bytes_);
  std::size_t last_items = 0;  // room for as many as the page before had
  while (true) {
    // The page may take what the walk does not hold yet: its text first, then its items.
    ordered_json value;
    std::size_t body_bytes = 0;
    // Taken once before sending, so the limit on the body and the bound on the items rest on the
    // same figure. With room for 1000 bytes and a body of 300, the items may take 700.
    const std::uint64_t room = tally.room();
    auto sent = Send(rest::GetRequest(current), rest::ResultTarget::Body(
                                                    [&](std::string_view body) -> Status {
                                                      body_bytes = body.size();
                                                      items.Bound(room - body_bytes);
                                                      auto parsed =
                                                          ParsePageBody(body, items, last_items);
                                                      if (!parsed) return Fail(parsed.error());
                                                      value = std::move(*parsed);
                                                      return {};
                                                    },
                                                    rest::BodyLimit(room)));
    // Tested before the general error, so that a listing too large is reported as such, whether
    // the body itself or the items made from it passed the bound.
    if (items.full() || (!sent && rest::IsReplyTooLarge(sent.error()))) {
      return Fail(T(
          "Paging stopped after {{.Count}} pages: the listing passed {{.Size}}, the "
          "most one listing may take in.",
          {{"Count", std::to_string(walked.size())}, {"Size", rest::ByteSizeText(tally.bound())}}));
    }
    if (!sent) return Fail(sent.error());
    auto read = TakePage(value, items);
    if (!read) return Fail(read.error());
    const PaginatedResource* page = &read->page;
    // An empty page ends the walk even if it names a next one, and the handler is not called for
    // it.
    if (read->items == 0) return {};
    last_items = read->items;
    // A page kept stays held: its items, and what they hold beside themselves, counted as
    // its text where that is more. A page made into rows leaves only its rows.
    tally.Add(
        keeps ? rest::KeptPageBytes(body_bytes, items.held(), read->items, items.ItemSize()) : 0,
        read->items, keeps ? items.ItemSize() : rest::kListedRowBytes);
    // Comes after the tally because Handle may give the items away, as RawPageItems does, and
    // their sizes could then no longer be read.
    auto go_on = items.Handle();
    if (!go_on) return Fail(go_on.error());
    // A handler that answers false ends the walk as a success, not as an error.
    if (!*go_on || page->Next.empty()) return {};
    // Reached only when another page is linked. With max_pages_ at 2, a listing of exactly two
    // pages succeeds, and a link to a third fails after the second has been handled.
    if (static_cast<int>(walked.size()) >= max_pages_) {
      return Fail(
          T("Paging stopped after {{.Count}} pages: the service keeps linking a next "
            "page.",
            {{"Count", std::to_string(max_pages_)}}));
    }
    // The link is resolved against the current page but its origin is compared with the first, so
    // the walk cannot drift from host to host.
    auto next = NextPageURL(*first, current, page->Next, walked);
    if (!next) return Fail(next.error());
    current = std::move(*next);
  }
}

}  // namespace zt::catalog_plugin::api
