// The catalog client against the fake service over HTTPS: endpoint choice, headers, error
// replies, the one token refresh on 401, and the page walk with its two stops for a
// service that names another host or the same page again.
#include "catalog_plugin/api/client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalog_plugin/api/errors.h"
#include "catalog_plugin/models/entry.h"
#include "catalog_plugin/support/catalog_service_fixture.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"

namespace zt::catalog_plugin::api {
namespace {

using nlohmann::ordered_json;
using testing::CatalogServiceTest;
using testing::EntryJson;
using testing::Page;
using zt::testing::FakeResponse;
using zt::testing::ScopedEnv;

TEST(EndpointOfSubdomainTest, ReplacesTheFirstHostLabel) {
  struct Case {
    std::string endpoint, expected;
  } cases[] = {
      {"https://api.eu-gb.zantrel.com", "https://resource-catalog.eu-gb.zantrel.com"},
      {"http://api.zantrel.com", "http://resource-catalog.zantrel.com"},
      {"api.zantrel.com", "resource-catalog.zantrel.com"},
      {"https://api.zantrel.com:8443/x", "https://resource-catalog.zantrel.com:8443/x"},
      {"https://localhost", "https://localhost"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(endpointOfSubdomain(c.endpoint, "resource-catalog"), c.expected) << c.endpoint;
  }
}

// The rows cover the missing leading slash, the trailing and doubled ones, "." and "..". A ".." at
// the root has nothing to remove and is dropped, so "/../../a" gives "/a". A query passes through
// with its escapes intact: "%2A" must not turn into "*".
TEST(CleanPathTest, RootsAndCleansTheWholeText) {
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"", "/"},
      {"api/v1/x/", "/api/v1/x"},
      {"/api//v1/./x", "/api/v1/x"},
      {"/api/v1/../y", "/api/y"},
      {"/../../a", "/a"},
      {"/api/v1?include=%2A", "/api/v1?include=%2A"},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanPath(c.path), c.expected) << c.path;
}

// An integer "code" in the body outranks the HTTP status: status 500 with code 404 reads "[404]
// moved" and counts as not found. Without one, as with "404" in quotes or 404.0, the text is the
// status and the raw body, and the kind stays generic even for a real 404. The row with "100%
// down" shows that a percent sign in the body is kept as plain text.
TEST(HandleErrorResponseTest, ReadsTheBodysIntegerCodeOnly) {
  struct Case {
    int status;
    std::string body, text;
    ErrorKind kind;
  } cases[] = {
      {404, R"({"code":404,"message":"not here"})", "[404] not here", kResourceNotFound},
      {500, R"({"code":404,"message":"moved"})", "[404] moved", kResourceNotFound},
      {500, R"({"code":409,"message":"taken"})", "[409] taken", kAPIError},
      {404, "gone", "[404] gone", ErrorKind::kGeneric},
      {400, R"({"message":"bad"})", R"([400] {"message":"bad"})", ErrorKind::kGeneric},
      {404, R"({"code":"404","message":"x"})", R"([404] {"code":"404","message":"x"})",
       ErrorKind::kGeneric},
      {404, R"({"code":404.0,"message":"x"})", R"([404] {"code":404.0,"message":"x"})",
       ErrorKind::kGeneric},
      {502, "<html>100% down</html>", "[502] <html>100% down</html>", ErrorKind::kGeneric},
  };
  for (const auto& c : cases) {
    Error error = handleErrorResponse(c.status, c.body);
    EXPECT_EQ(error.message(), c.text) << c.body;
    EXPECT_EQ(error.kind(), c.kind) << c.body;
  }
  // The code alone is enough to count as not found; a message is not needed.
  EXPECT_TRUE(IsResourceNotFound(handleErrorResponse(404, R"({"code":404})")));
  // The error carries the body's 7, not the status 500.
  EXPECT_EQ(AsAPIError(handleErrorResponse(500, R"({"code":7,"message":"m"})"))->ErrorCode, 7);
}

class ClientTest : public CatalogServiceTest {};

// The steps go down the order of precedence. The fixture's variable wins first; once it is empty,
// which counts as unset, the catalog's host is built from the API endpoint; once a region with a
// known cloud is set, that cloud's fixed address is used instead.
TEST_F(ClientTest, ChoosesTheEndpointFromTheVariableTheCloudOrTheAPIEndpoint) {
  EXPECT_EQ(resourceCatalogEndpoint(*context_), Base());
  // Stays in force to the end of the test, so the region checks below are not answered by the
  // variable.
  ScopedEnv unset("RESOURCE_CATALOG_ENDPOINT", "");
  EXPECT_EQ(resourceCatalogEndpoint(*context_),
            "https://resource-catalog.zt.localhost:" + std::to_string(platform_.https_port()));
  // This region and the next differ only in the first part of their ID, so that part alone selects
  // the public or the test catalog.
  config_->SetRegion({"qelt:rk:us-south", "us-south", "public"});
  EXPECT_EQ(resourceCatalogEndpoint(*context_), "https://globalcatalog.cloud.zantrel.com");
  config_->SetRegion({"staging:rk:us-south", "us-south", "public"});
  EXPECT_EQ(resourceCatalogEndpoint(*context_), "https://globalcatalog.test.cloud.zantrel.com");
}

TEST_F(ClientTest, SendsTheDefaultHeadersAndTheBaseBeforeTheCleanedPath) {
  platform_.Route("GET", "/api/v1/x", FakeResponse{200, "{}"});
  ordered_json reply;
  // The path is given uncleaned on purpose: the route exists only for "/api/v1/x", so the request
  // succeeds only if the client cleans it first.
  auto sent = NewClient()->Get("api//v1/./x/", rest::ResultTarget::JsonValue(&reply));
  ASSERT_TRUE(sent) << sent.error().message();
  auto request = platform_.LastRequest();
  EXPECT_EQ(request.host, Host());
  EXPECT_EQ(request.Header("User-Agent"), "resource catalog CLI plugin v 0.1.0 /linux");
  EXPECT_EQ(request.Header("Authorization"), "Bearer old-access");
  EXPECT_EQ(request.Header("Accept-Language"), "*");
  EXPECT_EQ(request.Header("Accept-Encoding"), "");
}

// Both methods get the same empty 200. The GET has a place to put a result and so reports the
// missing body, while the DELETE asks for none and succeeds.
TEST_F(ClientTest, AnEmptySuccessfulBodyFailsOnlyWhereAResultIsWanted) {
  platform_.Route("GET", "/api/v1/x", FakeResponse{200, "", ""});
  platform_.Route("DELETE", "/api/v1/x", FakeResponse{200, "", ""});
  ordered_json reply;
  auto got = NewClient()->Get("/api/v1/x", rest::ResultTarget::JsonValue(&reply));
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message(), "empty response body");
  EXPECT_TRUE(NewClient()->Delete("/api/v1/x"));
}

// Each row scripts the replies to the resource and says how many requests may reach it. A second
// 401 is returned as the error and starts no second renewal; a failed renewal means no resend, so
// that row sees one request and keeps the old token.
TEST_F(ClientTest, RefreshesTheTokenOnceOn401AndResendsOnce) {
  const FakeResponse expired{401, R"({"code":401,"message":"token expired"})"};
  struct Case {
    std::string name;
    std::vector<FakeResponse> replies;
    bool renewal_succeeds;
    std::string error;  // empty: success
    std::size_t requests;
    std::string stored_token;
  } cases[] = {
      {"401 then 200", {expired, {200, "{}"}}, true, "", 2, "Bearer new-access"},
      {"401 twice", {expired, expired}, true, "[401] token expired", 2, "Bearer new-access"},
      {"failing refresh",
       {expired},
       false,
       "Login expired. Use 'zt login' to relogin and try again.\n",
       1,
       "Bearer old-access"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored tokens, the recorded requests and the renewal count outlive a row: the first one
    // leaves "Bearer new-access" behind, so everything is set back before the next.
    config_->SetIAMToken("Bearer old-access");
    config_->SetIAMRefreshToken("old-refresh");
    platform_.ClearRequests();
    renewals_ = 0;
    ServeRenewal(c.renewal_succeeds);
    ServeInTurn("GET", "/api/v1/x", c.replies);
    // Kept for both requests of the row. A new client for the second could take the renewed token
    // from the configuration, which would prove nothing about this one.
    auto client = NewClient();
    ordered_json reply;
    auto sent = client->Get("/api/v1/x", rest::ResultTarget::JsonValue(&reply));
    EXPECT_EQ(sent ? "" : sent.error().message(), c.error);
    // Every row begins with a 401, so exactly one renewal is tried, also where it fails or where
    // the resent request is refused again.
    EXPECT_EQ(renewals_, 1);
    auto requests = platform_.RequestsTo("GET", "/api/v1/x");
    ASSERT_EQ(requests.size(), c.requests);
    // The last request is the resent one where renewal worked, so it must carry the new token; in
    // the failing row it is the first and only one, with the old token.
    EXPECT_EQ(requests.back().Header("Authorization"), c.stored_token);
    EXPECT_EQ(context_->IAMToken(), c.stored_token);
    if (c.renewal_succeeds) {
      // The new token stays with the client for its later requests.
      platform_.Route("GET", "/api/v1/y", FakeResponse{200, "{}"});
      ASSERT_TRUE(client->Get("/api/v1/y", rest::ResultTarget::JsonValue(&reply)));
      EXPECT_EQ(platform_.LastRequest().Header("Authorization"), "Bearer new-access");
    }
  }
}

// A row lists the pages by their query, then what the handler should receive and which queries are
// fetched. An empty or null list ends the walk without error although a next link follows, but a
// missing list is an error. Links to a page already fetched or to another host fail after the
// current page has been handed on. The comparison sees through "HTTPS" for "https", and the
// message quotes the link as the service wrote it.
TEST_F(ClientTest, WalksPagesByTheirNextLinksAndStopsAtAForeignOrRepeatedOne) {
  // The substr(5) in the rows cuts the five letters of "https" from this address, so that "HTTPS"
  // can be put in their place.
  std::string self = Base();
  std::string other = platform_.https_url("elsewhere");
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pages;  // query of the page, its body
    std::vector<std::string> handed;                         // ids in order
    std::vector<std::string> queries;                        // pages fetched
    std::string error;                                       // a part of it; empty: success
  } cases[] = {
      {"relative next",
       {{"", Page({EntryJson("a")}, "/api/v1?page=2")}, {"page=2", Page({EntryJson("b")})}},
       {"a", "b"},
       {"", "page=2"},
       ""},
      {"absolute next",
       {{"", Page({EntryJson("a")}, self + "/api/v1?page=2")}, {"page=2", Page({EntryJson("b")})}},
       {"a", "b"},
       {"", "page=2"},
       ""},
      {"empty first page", {{"", Page({}, "/api/v1?page=2")}}, {}, {""}, ""},
      {"null resources", {{"", R"({"resources":null,"next":"/api/v1?page=2"})"}}, {}, {""}, ""},
      {"missing resources",
       {{"", R"({"next":"/api/v1?page=2"})"}},
       {},
       {""},
       "unexpected end of JSON input"},
      {"resources not a list", {{"", R"({"resources":{"id":"a"}})"}}, {}, {""}, "array"},
      {"repeated next",
       {{"", Page({EntryJson("a")}, "/api/v1?page=2")},
        {"page=2", Page({EntryJson("b")}, "/api/v1")}},
       {"a", "b"},
       {"", "page=2"},
       "The catalog service named the page " + self + "/api/v1 again"},
      {"repeated next in other letters",
       {{"", Page({EntryJson("a")}, "/api/v1?page=2")},
        {"page=2", Page({EntryJson("b")}, "HTTPS" + self.substr(5) + "/api/v1")}},
       {"a", "b"},
       {"", "page=2"},
       "The catalog service named the page HTTPS" + self.substr(5) + "/api/v1 again"},
      {"foreign next",
       {{"", Page({EntryJson("a")}, other + "/api/v1?page=2")}},
       {"a"},
       {""},
       "The catalog service named a next page on another host: " + other + "/api/v1?page=2"},
      {"unparsable next", {{"", Page({EntryJson("a")}, "/api/%zz")}}, {"a"}, {""}, "%zz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.ClearRequests();
    // A local copy for the handler to capture, so that it owns the pages it serves.
    auto pages = c.pages;
    platform_.Route("GET", "/api/v1", [pages](const zt::testing::RecordedRequest& request) {
      for (const auto& [query, body] : pages) {
        // The raw query has to match exactly; a page that is not in the row gets 404, so a wrongly
        // built link fails the walk and does not pass unnoticed.
        if (query == request.query) return FakeResponse{200, body};
      }
      return FakeResponse{404, "no such page"};
    });
    std::vector<std::string> handed;
    Status walked = NewClient()->GetPaginated(
        self + "/api/v1", [&handed](const std::vector<ordered_json>& elements) -> Result<bool> {
          for (const auto& element : elements) handed.push_back(element.value("id", ""));
          return true;
        });
    // Checked for failing rows too: entries of the pages before the failure have already reached
    // the handler and are not taken back.
    EXPECT_EQ(handed, c.handed);
    std::vector<std::string> queries;
    for (const auto& request : platform_.Requests()) {
      // The other host is served by the same platform, so a request sent to it would be recorded
      // and show up here.
      EXPECT_EQ(request.host, Host());
      queries.push_back(request.query);
    }
    EXPECT_EQ(queries, c.queries);
    if (c.error.empty()) {
      EXPECT_TRUE(walked) << walked.error().message();
    } else {
      ASSERT_FALSE(walked);
      EXPECT_NE(walked.error().message().find(c.error), std::string::npos)
          << walked.error().message();
    }
  }
}

// Each link is the last query with "after=" put before it: "", then "after=", then "after=after=".
// No page repeats, so the check for repeated links never applies and only the page limit can end
// the walk.
TEST_F(ClientTest, StopsAServiceThatLinksANewPageFromEveryPage) {
  platform_.Route("GET", "/api/v1", [](const zt::testing::RecordedRequest& request) {
    return FakeResponse{200, Page({EntryJson("a")}, "/api/v1?after=" + request.query)};
  });
  auto client = NewClient();
  client->SetMaxPages(3);
  Status walked = client->GetPaginated(
      Base() + "/api/v1", [](const std::vector<ordered_json>&) -> Result<bool> { return true; });
  ASSERT_FALSE(walked);
  EXPECT_EQ(walked.error().message(),
            "Paging stopped after 3 pages: the service keeps linking a next page.");
  // The limit is tested before the next fetch: the third page's link is not followed.
  EXPECT_EQ(platform_.RequestCount(), 3u);
}

// Every page links a new one, holding one entry and 4000 bytes the records do not keep: both
// walks stop at the page that takes them past the bound, and hand none of it on.
TEST_F(ClientTest, StopsAWalkThatTakesInMoreThanItsBound) {
  // The query grows by six characters a page, so the entries get the IDs e0, e6 and e12 and no
  // link repeats.
  platform_.Route("GET", "/api/v1", [](const zt::testing::RecordedRequest& request) {
    std::string page = Page({EntryJson("e" + std::to_string(request.query.size()))},
                            "/api/v1?after=" + request.query);
    // Dropping the opening brace of the page lets the padding stand in front as a member of the
    // same object. Three paddings make 12,000 bytes, and the rest of the pages takes the third
    // past 12,288.
    return FakeResponse{200, R"({"pad":")" + std::string(4000, 'x') + "\"," + page.substr(1)};
  });
  const std::string error =
      "Paging stopped after 3 pages: the listing passed 12 KiB, the most one listing may take "
      "in.";
  auto client = NewClient();
  client->SetMaxListingBytes(12 << 10);
  std::size_t raw = 0;
  Status walked =
      client->GetPaginated(Base() + "/api/v1", [&raw](const std::vector<ordered_json>& page) {
        raw += page.size();
        return Result<bool>(true);
      });
  ASSERT_FALSE(walked);
  EXPECT_EQ(walked.error().message(), error);
  // One entry each from pages one and two; the entry of the third page is withheld.
  EXPECT_EQ(raw, 2u);
  std::size_t records = 0;
  // The same client starts again from zero: if the bytes of the first walk still counted, this one
  // would stop at its first page.
  walked = client->GetPaginatedRecords<models::Entry>(
      Base() + "/api/v1", [&records](std::vector<models::Entry>& page) -> Result<bool> {
        records += page.size();
        return true;
      });
  ASSERT_FALSE(walked);
  EXPECT_EQ(walked.error().message(), error);
  EXPECT_EQ(records, 2u);
  // Three requests for each walk; neither asks for a fourth page.
  EXPECT_EQ(platform_.RequestCount(), 6u);
}

// A page of empty entries counts as the records it makes: 200 of them pass a bound that
// their text alone would not.
TEST_F(ClientTest, CountsTheRecordsOfAPageBesideItsText) {
  std::vector<std::string> empty(200, "{}");
  platform_.Route("GET", "/api/v1", FakeResponse{200, Page(empty)});
  auto client = NewClient();
  // The records alone fill this bound exactly, so it is the text of the page that takes the sum
  // past it.
  client->SetMaxListingBytes(200 * sizeof(models::Entry));
  Status walked = client->GetPaginatedRecords<models::Entry>(
      Base() + "/api/v1", [](std::vector<models::Entry>&) -> Result<bool> { return true; });
  ASSERT_FALSE(walked);
  EXPECT_NE(walked.error().message().find("Paging stopped after 1 pages: the listing passed "),
            std::string::npos)
      << walked.error().message();
  // Records and text now add up to exactly the bound, and the walk succeeds: reaching the limit is
  // allowed, only passing it fails.
  client->SetMaxListingBytes(200 * sizeof(models::Entry) + Page(empty).size());
  EXPECT_TRUE(client->GetPaginatedRecords<models::Entry>(
      Base() + "/api/v1", [](std::vector<models::Entry>&) -> Result<bool> { return true; }));
}

// A page counts what its items hold beside their own bytes, as they are made: an entry whose
// children are 16,384 empty entries passes a bound that its text and its own bytes are far
// within, read as a record or kept as its tree alike.
TEST_F(ClientTest, CountsWhatAPagesItemsHoldBesideThemselves) {
  // 16,384 children take 2 + 3 * 16,383 = 49,151 bytes of text, all of it already covered by
  // page.size() in the bound.
  std::string children = "{}";
  for (int i = 1; i < 16384; ++i) children += ",{}";
  const std::string page = Page({EntryJson("a", children)});
  platform_.Route("GET", "/api/v1", FakeResponse{200, page});
  auto client = NewClient();
  // Text and the one top-level record are paid for, which leaves 100,000 bytes for the children,
  // about six for each. A child takes more than that in memory, so the walk fails only if nested
  // items are counted.
  const std::uint64_t bound = page.size() + sizeof(models::Entry) + 100000;
  client->SetMaxListingBytes(bound);
  const std::string error = "Paging stopped after 1 pages: the listing passed " +
                            rest::ByteSizeText(bound) + ", the most one listing may take in.";
  Status walked = client->GetPaginatedRecords<models::Entry>(
      Base() + "/api/v1", [](std::vector<models::Entry>&) -> Result<bool> { return true; });
  ASSERT_FALSE(walked);
  EXPECT_EQ(walked.error().message(), error);
  // The raw walk builds JSON trees instead of records, yet it has to stop at the same bound with
  // the same message.
  walked = client->GetPaginated(
      Base() + "/api/v1", [](const std::vector<ordered_json>&) { return Result<bool>(true); });
  ASSERT_FALSE(walked);
  EXPECT_EQ(walked.error().message(), error);
}

// A record that counts how many of it were made.
struct CountedEntry {
  // Counts default construction only; copies and moves, as when a vector grows, do not add to it.
  CountedEntry() { ++made; }
  // Shared by all objects of the type, so it has to be set to zero before the walk that is
  // measured.
  static inline std::size_t made = 0;
  std::string name;
};
// Tells the JSON decoder which member to fill, so that GetPaginatedRecords can make CountedEntry
// objects as it does models::Entry.
void DescribeJson(toolkit::JsonFields& fields, CountedEntry& entry) {
  fields.Field("name", &entry.name);
}

// A page of empty objects stops where its items pass the bound, as they are made, whatever the
// rest of the page holds: the raw walk's and the records' alike. A handler that keeps none of
// its items is bound page by page, not by the pages that went before.
TEST_F(ClientTest, APageStopsWhereItsItemsPassTheBound) {
  std::vector<std::string> empty(100000, "{}");
  const std::string page = Page(empty);
  platform_.Route("GET", "/api/v1", FakeResponse{200, page});
  auto client = NewClient();
  // Room for the page's text and 1,000 records, a hundredth of the items the page holds.
  const std::uint64_t bound = page.size() + 1000 * sizeof(CountedEntry);
  client->SetMaxListingBytes(bound);
  const std::string error = "Paging stopped after 1 pages: the listing passed " +
                            rest::ByteSizeText(bound) + ", the most one listing may take in.";
  CountedEntry::made = 0;
  Status walked = client->GetPaginatedRecords<CountedEntry>(
      Base() + "/api/v1", [](std::vector<CountedEntry>&) -> Result<bool> { return true; });
  ASSERT_FALSE(walked);
  EXPECT_EQ(walked.error().message(), error);
  // Shows that the stop comes during parsing: the bound allows 1,000 records and ten more are
  // tolerated, whereas reading the whole page first would have made 100,000.
  EXPECT_LE(CountedEntry::made, 1010u);
  walked = client->GetPaginated(
      Base() + "/api/v1", [](const std::vector<ordered_json>&) { return Result<bool>(true); });
  ASSERT_FALSE(walked);
  EXPECT_EQ(walked.error().message(), error);

  platform_.Route("GET", "/api/v1", [](const zt::testing::RecordedRequest& request) {
    // A request without "page" is the first. Pages one to four link to the next number and page
    // five has an empty link, which ends the walk.
    std::size_t number = request.Query("page").empty() ? 1 : std::stoul(request.Query("page"));
    return FakeResponse{
        200, R"({"pad":")" + std::string(4000, 'x') + "\"," +
                 Page({EntryJson("e")},
                      number < 5 ? "/api/v1?page=" + std::to_string(number + 1) : std::string())
                     .substr(1)};
  });
  // Five pages with 4,000 bytes of padding come to more than 20,000 bytes, well past 12,288
  // together, while each page is within it. The walk can succeed only because keeps=false stops
  // earlier pages from counting.
  client->SetMaxListingBytes(12 << 10);
  std::size_t records = 0;
  walked = client->GetPaginatedRecords<models::Entry>(
      Base() + "/api/v1",
      [&records](std::vector<models::Entry>& page) -> Result<bool> {
        records += page.size();
        return true;
      },
      /*keeps=*/false);
  ASSERT_TRUE(walked) << walked.error().message();
  EXPECT_EQ(records, 5u);
}

// Returning false ends the walk as a success, not as an error. The page's two entries come in one
// call, and its next link is left alone.
TEST_F(ClientTest, AHandlerThatSaysStopFetchesNoFurtherPage) {
  platform_.Route("GET", "/api/v1",
                  FakeResponse{200, Page({EntryJson("a"), EntryJson("b")}, "/api/v1?page=2")});
  int calls = 0;
  Status walked = NewClient()->GetPaginated(
      Base() + "/api/v1", [&calls](const std::vector<ordered_json>&) -> Result<bool> {
        ++calls;
        return false;
      });
  EXPECT_TRUE(walked);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(platform_.RequestCount(), 1u);
}

// The items of a walk, kept as their ids, with the count each page's list began with.
class CountedItems final : public PageItems {
 public:
  void Begin(std::size_t, std::size_t elements, std::size_t) override { begun.push_back(elements); }
  void Element(std::size_t list, std::size_t, ordered_json& element) override {
    if (list == 0) ids.push_back(element.value("id", ""));
  }
  // Reports what came in since the last Handle: 3 IDs after the first page, then 5 - 3 = 2 after
  // the second, because Handle has moved the mark.
  Result<std::size_t> Use(std::size_t) override { return ids.size() - handed; }
  Result<bool> Handle() override {
    handed = ids.size();
    return true;
  }
  std::size_t ItemSize() const override { return sizeof(ordered_json); }
  std::vector<std::size_t> begun;
  std::vector<std::string> ids;
  std::size_t handed = 0;
};

// A page makes room for as many items as the page before had, counting none ahead: the first
// page has no count to go by.
TEST_F(ClientTest, APageBeginsWithTheCountOfThePageBefore) {
  // Pages of three, two, one and no entries; the differing sizes make it clear which page a count
  // came from.
  std::vector<std::string> pages = {
      Page({EntryJson("a"), EntryJson("b"), EntryJson("c")}, "/api/v1?page=1"),
      Page({EntryJson("d"), EntryJson("e")}, "/api/v1?page=2"),
      Page({EntryJson("f")}, "/api/v1?page=3"), Page({})};
  platform_.Route("GET", "/api/v1", [pages](const zt::testing::RecordedRequest& request) {
    std::string page = request.Query("page");
    // The query's number is the index in the list, and the first request, which has none, gets
    // index 0.
    return FakeResponse{200, pages[page.empty() ? 0 : std::stoul(page)]};
  });
  CountedItems items;
  Status walked = NewClient()->WalkPages(Base() + "/api/v1", items);
  ASSERT_TRUE(walked) << walked.error().message();
  EXPECT_EQ(items.ids, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  // The counts are the page sizes shifted by one: 0 for the first page, then 3, 2 and 1. The size
  // of the last page, 0, is never passed on since no page follows.
  EXPECT_EQ(items.begun, (std::vector<std::size_t>{0, 3, 2, 1}));
}

// What a page body gives: the parser's failure for a body that is no JSON, else the page's
// failure or its entries' ids and next link; `written` gets the entries written back.
std::string Outcome(const Result<std::vector<models::Entry>>& entries, const std::string& next,
                    std::string* written) {
  // Leaves `written` untouched, so for a failing body both readings keep it empty and still
  // compare equal.
  if (!entries) return "failure: " + entries.error().message();
  std::string ids;
  for (const auto& entry : *entries) ids += (ids.empty() ? "" : ",") + entry.ID;
  *written = toolkit::EncodeJson(*entries).value_or("unwritable");
  return ids + " next " + next;
}

// As pages were read before they were read in one pass: the whole tree, then the entries.
std::string ByTree(std::string_view body, std::string* written) {
  // Only the first JSON value is read, so text after it, such as the "<html>" in the last row of
  // the table, is no error.
  auto value = toolkit::ParseJson(body, toolkit::JsonParseOptions{.first_value_only = true});
  if (!value) return "no JSON: " + value.error().message();
  // The page's own members are decoded before any entry, which fixes the order of failures the
  // one-pass reading has to reproduce.
  auto page = DecodePage(*value);
  if (!page) return "failure: " + page.error().message();
  auto elements = Resources(*page);
  if (!elements) return "failure: " + elements.error().message();
  std::vector<models::Entry> entries(elements->size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The first entry that cannot be read decides the failure, and the entries before it are not
    // returned.
    if (auto read = toolkit::DecodeJsonValue((*elements)[i], &entries[i]); !read) {
      return Outcome(Fail(read.error()), "", written);
    }
  }
  return Outcome(entries, page->Next, written);
}

// Entries are made while the body is being parsed. The calls must keep this order: ParsePageBody
// fills `items`, TakePage then reports any failure of the page or its entries, and only after that
// may Handle pass the entries on.
std::string InOnePass(std::string_view body, std::string* written) {
  std::vector<models::Entry> handed;
  PageRecords<models::Entry> items([&handed](std::vector<models::Entry>& entries) {
    // Moves the entries out so that they can be compared after the handler has returned.
    handed = std::move(entries);
    return Result<bool>(true);
  });
  auto value = ParsePageBody(body, items);
  if (!value) return "no JSON: " + value.error().message();
  // Failures of entries surface here and not during parsing, because later text can still overrule
  // them: a second "resources" list replaces a bad first one, and a bad "offset" after the list is
  // reported before a bad entry.
  auto read = TakePage(*value, items);
  if (!read) return "failure: " + read.error().message();
  // A page without entries skips the handler, so `handed` stays empty and the outcome is " next
  // /n" for a null list with that link.
  if (read->items > 0) {
    EXPECT_TRUE(items.Handle());
  }
  return Outcome(handed, read->page.Next, written);
}

// Runs both readings over the same bodies and expects one outcome, including error texts and
// offsets. The rows where the readings could most easily part are those with repeated or
// differently cased "resources" members, broken JSON after a good entry, and page members that
// fail after the list.
TEST(CatalogPageTest, ReadsABodyInOnePassAsFromItsTree) {
  // The prefix is 14 characters and opens two levels. Offset 524 in the expected error is 510
  // brackets later, so 512 levels are open there and the next one is refused; 600 brackets go well
  // beyond that.
  const std::string deep = R"({"resources":[)" + std::string(600, '[');
  struct Case {
    std::string body;
    std::string want;
  } cases[] = {
      {R"({"offset":0,"next":"/n","resources":[{"id":"a","children":[{"id":"a1"}]},{"ID":"b"}]})",
       "a,b next /n"},
      {R"({"resources":[{"id":"a"},{"id":)", "no JSON: unexpected end of JSON input (offset 31)"},
      {R"({"resources":[{"id":"a"}}])",
       "no JSON: invalid character '}' after array element (offset 24)"},
      {deep, "no JSON: exceeded max depth (offset 524)"},
      {R"({"resources":[{"id":"a"},{"id":1},{"name":2}]})",
       R"(failure: json: cannot read number 1 into "id" (want string))"},
      {R"({"resources":[{"id":"a"}],"limit":1e999})",
       R"(failure: json: cannot read number out of range into "limit" (want integer))"},
      // The page's own members fail before its entries do.
      {R"({"resources":[{"id":1}],"offset":"x"})",
       R"(failure: json: cannot read string into "offset" (want integer))"},
      {R"({"resources":[{"id":"a"}],"Resources":[{"id":"b"}],"resources":[{"id":"c","id":"d"}]})",
       "b next "},
      {R"({"resources":[{"id":1}],"resources":[{"id":"ok"}]})", "ok next "},
      {R"({"resources":null,"next":"/n"})", " next /n"},
      {R"({"resources":[]})", " next "},
      {R"({"resources":{"id":"a"}})", "failure: json: cannot read object (want array)"},
      {R"({"next":"/n"})", "failure: unexpected end of JSON input (offset 0)"},
      {R"({"resources":[{"id":"a"}]} <html>)", "a next "},
  };
  for (const Case& c : cases) {
    // New for each row, since a failing reading writes nothing and would otherwise leave the text
    // of the row before.
    std::string by_tree;
    std::string in_one_pass;
    EXPECT_EQ(ByTree(c.body, &by_tree), c.want) << c.body;
    EXPECT_EQ(InOnePass(c.body, &in_one_pass), c.want) << c.body;
    // The outcome shows only the IDs of the top-level entries; comparing the entries written back
    // also covers their children and other fields.
    EXPECT_EQ(in_one_pass, by_tree) << c.body;
  }
}

}  // namespace
}  // namespace zt::catalog_plugin::api
