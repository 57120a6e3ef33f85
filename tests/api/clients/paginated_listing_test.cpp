// Walking the three page layouts against the fake platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "api/clients/api_client.h"
#include "api/clients/error_decoders.h"
#include "api/clients/pagination.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "sdk/rest/listing_bound.h"
#include "toolkit/json_record.h"

namespace zt::api::clients {
namespace {

using testing::PlatformTest;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

struct Item {
  std::string name;
};
void DescribeJson(toolkit::JsonFields& fields, Item& item) { fields.Field("name", &item.name); }

std::string Items(const std::vector<std::string>& names) {
  std::string out = "[";
  for (const auto& name : names) {
    if (out.size() > 1) out += ",";
    out += R"({"name":")" + name + R"("})";
  }
  return out + "]";
}

class PaginatedListingTest : public PlatformTest {
 protected:
  PaginatedListingTest() {
    client_.SetBaseURL([this] { return Url("svc"); });
    client_.SetOnError(DecodeResourceControllerError);
  }

  // Collects every item, or stops after `limit` of them.
  Reply Walk(const std::string& path, const PaginatedResourcesHandler<Item>& handler,
             std::size_t limit = 1000) {
    names_.clear();
    return client_.GetPaginated<Item>(path, handler, [this, limit](Item& item) {
      names_.push_back(item.name);
      return names_.size() < limit;
    });
  }

  // Three "next_url" pages under /v1/things, the page number in the query.
  void RouteNextURLPages(const std::string& last_next = "null") {
    platform_.Route("GET", "/v1/things", [last_next](const RecordedRequest& request) {
      std::string page = request.Query("page");
      if (page.empty()) {
        return FakeResponse{
            200, R"({"next_url":"/v1/things?page=2","resources":)" + Items({"a", "b"}) + "}"};
      }
      if (page == "2") {
        return FakeResponse{200,
                            R"({"next_url":"/v1/things?page=3","resources":)" + Items({"c"}) + "}"};
      }
      return FakeResponse{
          200, R"({"next_url":)" + last_next + R"(,"resources":)" + Items({"d", "e"}) + "}"};
    });
  }

  std::vector<std::string> names_;
  APIClient client_{*rest_, *config_};
};

TEST_F(PaginatedListingTest, NextURLLayoutWalksToTheEnd) {
  RouteNextURLPages();
  auto handler = NewRCPaginatedResources<Item>();
  Reply reply = Walk("/v1/things", *handler);
  ASSERT_TRUE(reply.ok()) << reply.error->message();
  EXPECT_EQ(names_, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(reply.response.status_code, 200);
  EXPECT_EQ(reply.page, 3);
  auto requests = platform_.RequestsTo("GET", "/v1/things");
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].query, "page=2");
  EXPECT_EQ(requests[2].query, "page=3");
}

TEST_F(PaginatedListingTest, FalseFromTheCallbackStopsTheWalk) {
  RouteNextURLPages();
  auto handler = NewCCPaginatedResources<Item>();
  Reply reply = Walk("/v1/things", *handler, 3);  // stops on the first item of page two
  ASSERT_TRUE(reply.ok());
  EXPECT_EQ(names_, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(reply.page, 2);
  EXPECT_EQ(platform_.RequestsTo("GET", "/v1/things").size(), 2u);
}

TEST_F(PaginatedListingTest, RepeatedNextLinkEndsWithAnError) {
  RouteNextURLPages(R"("/v1//things?page=2")");
  auto handler = NewCCPaginatedResources<Item>();
  Reply reply = Walk("/v1/things", *handler);
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error->message(),
            "Paging stopped: the next page /v1//things?page=2 was already read.");
  EXPECT_EQ(names_, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(platform_.RequestsTo("GET", "/v1/things").size(), 3u);
}

// Each page links a new one: the walk stops at the bound, naming it.
TEST_F(PaginatedListingTest, EndlessNewNextLinksStopAtTheBoundOfPages) {
  platform_.Route("GET", "/v1/things", [](const RecordedRequest& request) {
    int page = request.Query("page").empty() ? 1 : std::stoi(request.Query("page"));
    return FakeResponse{200, R"({"next_url":"/v1/things?page=)" + std::to_string(page + 1) +
                                 R"(","resources":)" + Items({"p" + std::to_string(page)}) + "}"};
  });
  client_.SetMaxPages(4);
  auto handler = NewRCPaginatedResources<Item>();
  Reply reply = Walk("/v1/things", *handler);
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error->message(),
            "Paging stopped after 4 pages: the server keeps linking a next page.");
  EXPECT_EQ(names_, (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
  EXPECT_EQ(platform_.RequestsTo("GET", "/v1/things").size(), 4u);
}

// Each page links a new one and holds `items` items, the first named after the page and the
// others empty objects, and `pad` bytes the records do not keep.
std::string EndlessPage(int page, int items, std::size_t pad) {
  std::string list = Items({"p" + std::to_string(page)});
  list.pop_back();
  for (int i = 1; i < items; ++i) list += ",{}";
  return R"({"pad":")" + std::string(pad, 'x') + R"(","next_url":"/v1/things?page=)" +
         std::to_string(page + 1) + R"(","resources":)" + list + "]}";
}

// The walk stops at the page that takes it past its bound of bytes, whether the pages' text
// or their records' size passes it, and hands none of that page's items on.
TEST_F(PaginatedListingTest, EndlessPagesStopAtTheBoundOfBytesTakenIn) {
  struct Case {
    const char* name;
    int items;
    std::size_t pad;
    std::uint64_t bound;
    std::vector<std::string> handed;
    std::string error;
  } cases[] = {
      {"text",
       1,
       1000,
       3 << 10,
       {"p1", "p2"},
       "Paging stopped after 3 pages: the listing passed 3 KiB, the most one listing may take "
       "in."},
      // 100 records of three bytes of text each: their size counts, not their text.
      {"records",
       100,
       0,
       100 * sizeof(Item) + 1000,
       {"p1"},
       "Paging stopped after 2 pages: the listing passed " +
           std::to_string(100 * sizeof(Item) + 1000) + " bytes, the most one listing may take in."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.ClearRequests();
    platform_.Route("GET", "/v1/things", [c](const RecordedRequest& request) {
      int page = request.Query("page").empty() ? 1 : std::stoi(request.Query("page"));
      return FakeResponse{200, EndlessPage(page, c.items, c.pad)};
    });
    client_.SetMaxListingBytes(c.bound);
    auto handler = NewRCPaginatedResources<Item>();
    Reply reply = Walk("/v1/things", *handler, 100000);
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error->message(), c.error);
    names_.erase(std::remove(names_.begin(), names_.end(), ""), names_.end());
    EXPECT_EQ(names_, c.handed);
    EXPECT_EQ(platform_.RequestsTo("GET", "/v1/things").size(), c.handed.size() + 1);
  }
}

// A listing of 100,000 items in 100 pages lists whole under the bound of bytes.
TEST_F(PaginatedListingTest, AHundredThousandItemsListWhole) {
  std::vector<std::string> names(1000, "item");
  const std::string items = Items(names);
  platform_.Route("GET", "/v1/things", [items](const RecordedRequest& request) {
    int page = request.Query("page").empty() ? 1 : std::stoi(request.Query("page"));
    std::string next =
        page < 100 ? R"("/v1/things?page=)" + std::to_string(page + 1) + R"(")" : "null";
    return FakeResponse{200, R"({"next_url":)" + next + R"(,"resources":)" + items + "}"};
  });
  auto handler = NewRCPaginatedResources<Item>();
  std::vector<Item> all;
  Reply reply = client_.ListPaginated<Item>("/v1/things", *handler, &all);
  ASSERT_TRUE(reply.ok()) << reply.error->message();
  EXPECT_EQ(all.size(), 100000u);
  EXPECT_EQ(reply.page, 100);
}

// A record that counts how many of it were made.
struct CountedItem {
  CountedItem() { ++made; }
  static inline std::size_t made = 0;
  std::string name;
};
void DescribeJson(toolkit::JsonFields& fields, CountedItem& item) {
  fields.Field("name", &item.name);
}

// A page of empty objects stops where its records pass the bound, as they are made, whatever
// the rest of the page holds; the page within its bound lists whole.
TEST_F(PaginatedListingTest, APageOfEmptyObjectsStopsWhereItsRecordsPassTheBound) {
  std::string list = "[{}";
  for (int i = 1; i < 100000; ++i) list += ",{}";
  const std::string page = R"({"next_url":null,"resources":)" + list + "]}";
  platform_.Route("GET", "/v1/things", FakeResponse{200, page});
  auto handler = NewRCPaginatedResources<CountedItem>();
  std::size_t handed = 0;
  auto count = [&handed](CountedItem&) { return ++handed != 0; };
  const std::uint64_t bound = page.size() + 1000 * sizeof(CountedItem);
  client_.SetMaxListingBytes(bound);
  CountedItem::made = 0;
  Reply reply = client_.GetPaginated<CountedItem>("/v1/things", *handler, count);
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error->message(), "Paging stopped after 1 pages: the listing passed " +
                                        rest::ByteSizeText(bound) +
                                        ", the most one listing may take in.");
  EXPECT_EQ(handed, 0u);
  EXPECT_LE(CountedItem::made, 1010u);
  client_.SetMaxListingBytes(page.size() + 100000 * sizeof(CountedItem));
  EXPECT_TRUE(client_.GetPaginated<CountedItem>("/v1/things", *handler, count).ok());
  EXPECT_EQ(handed, 100000u);
}

// A listing that keeps none of its items is bound by the page it reads, not by the pages that
// went before: ten pages of about 1000 bytes list whole under a bound of 3 KiB, which one
// page of 4000 bytes passes.
TEST_F(PaginatedListingTest, AListingThatKeepsNoItemIsBoundPageByPage) {
  for (int large : {0, 5}) {
    SCOPED_TRACE(large);
    platform_.Route("GET", "/v1/things", [large](const RecordedRequest& request) {
      int page = request.Query("page").empty() ? 1 : std::stoi(request.Query("page"));
      std::string body = EndlessPage(page, 1, page == large ? 4000 : 1000);
      if (page == 10) body.replace(body.find("\"/v1/things?page=11\""), 20, "null");
      return FakeResponse{200, body};
    });
    client_.SetMaxListingBytes(3 << 10);
    auto handler = NewRCPaginatedResources<Item>();
    std::vector<std::string> names;
    Reply reply = client_.StreamPaginated<Item>("/v1/things", *handler, [&names](const Item& item) {
      names.push_back(item.name);
      return true;
    });
    if (large == 0) {
      ASSERT_TRUE(reply.ok()) << reply.error->message();
      EXPECT_EQ(names.size(), 10u);
    } else {
      ASSERT_FALSE(reply.ok());
      EXPECT_EQ(reply.error->message(),
                "Paging stopped after 5 pages: the listing passed 3 KiB, the most one listing "
                "may take in.");
      EXPECT_EQ(names, (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
    }
  }
}

// The rows such a listing has made stay held, each counted as rest::kListedRowBytes: a
// server that links page after page of small items stops at the bound of bytes all the same:
// once 20 rows are held, the room left is less than one more page and its record.
TEST_F(PaginatedListingTest, AListingThatKeepsNoItemIsBoundByItsRows) {
  platform_.Route("GET", "/v1/things", [](const RecordedRequest& request) {
    int page = request.Query("page").empty() ? 1 : std::stoi(request.Query("page"));
    return FakeResponse{200, EndlessPage(page, 1, 100)};
  });
  client_.SetMaxListingBytes(20 * rest::kListedRowBytes + 200);
  auto handler = NewRCPaginatedResources<Item>();
  std::size_t rows = 0;
  Reply reply = client_.StreamPaginated<Item>("/v1/things", *handler, [&rows](const Item&) {
    ++rows;
    return true;
  });
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(rows, 20u);
  EXPECT_NE(reply.error->message().find("Paging stopped after 21 pages: the listing passed"),
            std::string::npos)
      << reply.error->message();
}

// A record that holds more than its own bytes: a list of records, and a text.
struct Holder {
  std::vector<Item> items;
  std::string name;
};
void DescribeJson(toolkit::JsonFields& fields, Holder& holder) {
  fields.Field("items", &holder.items).Field("name", &holder.name);
}
// A record read from its object's tree: its description looks at the object whole.
struct TreeItem {
  std::string name;
};
void DescribeJson(toolkit::JsonFields& fields, TreeItem& item) {
  if (toolkit::JsonReader* reader = fields.reader()) {
    reader->Field("name", &item.name);
  } else {
    fields.Field("name", &item.name);
  }
}

// `count` times `element`, as a JSON list.
std::string Repeated(const std::string& element, int count) {
  std::string list = "[" + element;
  for (int i = 1; i < count; ++i) list += "," + element;
  return list + "]";
}

// A page counts what its records hold beside their own bytes, as they are made, not their
// text: a member list of 16,384 empty objects, a text of 200,000 bytes, an element read from
// its tree of 20,000 members no record declares, each within the bound as their text and
// their records' own bytes, pass it; and a page kept is counted so too, so that the next page
// finds the room its records took (half a megabyte, for the member list).
TEST_F(PaginatedListingTest, APageCountsWhatItsRecordsHoldBesideThemselves) {
  std::string members;
  for (int i = 0; i < 20000; ++i) members += R"("z)" + std::to_string(i) + R"(":1,)";
  const std::string listed = R"({"items":)" + Repeated("{}", 16384) + "}";
  struct Case {
    const char* name;
    std::string items;
    int pages;          // each linking the next
    bool tree;          // read as TreeItem
    std::size_t extra;  // room beside every page's text and records' own bytes
  } cases[] = {
      {"member list", "[" + listed + "]", 1, false, 100000},
      {"text", R"([{"name":")" + std::string(200000, 'x') + R"("}])", 1, false, 100000},
      {"tree", R"([{)" + members + R"("name":"a"}])", 1, true, 100000},
      {"pages kept", "[" + listed + "]", 2, false, 700000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.Route("GET", "/v1/things", [c](const RecordedRequest& request) {
      int page = request.Query("page").empty() ? 1 : std::stoi(request.Query("page"));
      std::string next =
          page < c.pages ? R"("/v1/things?page=)" + std::to_string(page + 1) + R"(")" : "null";
      return FakeResponse{200, R"({"next_url":)" + next + R"(,"resources":)" + c.items + "}"};
    });
    const std::size_t text = c.items.size() + 40;
    const std::uint64_t bound = c.pages * (text + sizeof(Holder)) + c.extra;
    client_.SetMaxListingBytes(bound);
    std::size_t handed = 0;
    Reply reply;
    if (c.tree) {
      auto handler = NewRCPaginatedResources<TreeItem>();
      reply = client_.GetPaginated<TreeItem>("/v1/things", *handler,
                                             [&handed](TreeItem&) { return ++handed != 0; });
    } else {
      auto handler = NewRCPaginatedResources<Holder>();
      std::vector<Holder> all;
      reply = client_.ListPaginated<Holder>("/v1/things", *handler, &all);
      handed = all.size();
    }
    EXPECT_FALSE(reply.ok());
    if (reply.ok()) continue;
    EXPECT_EQ(reply.error->message(),
              "Paging stopped after " + std::to_string(c.pages) + " pages: the listing passed " +
                  rest::ByteSizeText(bound) + ", the most one listing may take in.");
    // The pages before are kept whole; none of the page past the bound is handed on.
    EXPECT_EQ(handed, static_cast<std::size_t>(c.pages - 1));
  }
}

// A record that counts how many of it live at once, and the most that ever did. It has no
// move that cannot fail, so a list that grows copies it: the records in the old room live
// beside those in the new one until all are there, as the two rooms do for any record.
struct LiveItem {
  LiveItem() { Up(); }
  LiveItem(const LiveItem& other) : name(other.name) { Up(); }
  LiveItem& operator=(const LiveItem&) = default;
  ~LiveItem() { --live; }
  static void Up() { most = std::max(most, ++live); }
  static inline std::size_t live = 0;
  static inline std::size_t most = 0;
  std::string name;
};
void DescribeJson(toolkit::JsonFields& fields, LiveItem& item) { fields.Field("name", &item.name); }

// While the records of a page move into a larger room, the old room and the new one are held
// at once: they count so, and never make more records live than the bound leaves room for, an
// eighth more for that moment; a page whose records fit is read whole all the same.
TEST_F(PaginatedListingTest, RecordsMovingIntoALargerRoomStayWithinTheBound) {
  const std::string page = R"({"next_url":null,"resources":)" + Repeated("{}", 3000) + "}";
  platform_.Route("GET", "/v1/things", FakeResponse{200, page});
  auto handler = NewRCPaginatedResources<LiveItem>();
  for (std::size_t fit : {1500, 3000}) {
    SCOPED_TRACE(fit);
    client_.SetMaxListingBytes(page.size() + fit * sizeof(LiveItem));
    LiveItem::most = LiveItem::live;
    rest::Listing<LiveItem> all;
    Reply reply = client_.ListPaginated<LiveItem>("/v1/things", *handler, &all);
    EXPECT_EQ(reply.ok(), fit == 3000);
    EXPECT_LE(LiveItem::most, fit + fit / 8 + 2);
  }
}

// A listing's page may be larger than other replies: one of 65 MiB is read whole.
TEST_F(PaginatedListingTest, APageMayPassTheBoundOfOtherReplies) {
  platform_.Route("GET", "/v1/things",
                  FakeResponse{200, R"({"pad":")" + std::string(65 << 20, 'x') +
                                        R"(","next_url":null,"resources":)" + Items({"a"}) + "}"});
  auto handler = NewRCPaginatedResources<Item>();
  Reply reply = Walk("/v1/things", *handler);
  ASSERT_TRUE(reply.ok()) << reply.error->message();
  EXPECT_EQ(names_, std::vector<std::string>{"a"});
}

TEST_F(PaginatedListingTest, FailedLaterPageIsAnErrorEvenWhenItIsNotFound) {
  platform_.Route("GET", "/v1/things", [](const RecordedRequest& request) {
    if (request.Query("page").empty()) {
      return FakeResponse{200,
                          R"({"next_url":"/v1/things?page=2","resources":)" + Items({"a"}) + "}"};
    }
    return FakeResponse{404, R"({"message":"gone"})"};
  });
  auto handler = NewRCPaginatedResources<Item>();
  Reply reply = Walk("/v1/things", *handler);
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(names_, std::vector<std::string>{"a"});
  EXPECT_EQ(reply.response.status_code, 404);
  EXPECT_EQ(reply.page, 2);
  EXPECT_FALSE(IsEmptyListReply(reply));
  EXPECT_EQ(reply.error->message(),
            "Error response from server. Status code: 404; description: 404 gone.");
}

TEST_F(PaginatedListingTest, NotFoundFirstPageCountsAsAnEmptyList) {
  platform_.Route("GET", "/v1/things", FakeResponse{404, R"({"message":"none"})"});
  auto handler = NewRCPaginatedResources<Item>();
  Reply reply = Walk("/v1/things", *handler);
  EXPECT_TRUE(IsEmptyListReply(reply));
  EXPECT_TRUE(names_.empty());
}

TEST_F(PaginatedListingTest, UnreadablePageGivesParsingErrorAndNoneOfItsItems) {
  platform_.Route("GET", "/v1/things",
                  FakeResponse{200, R"({"next_url":null,"resources":[{"name":"a"},{"name":2}]})"});
  auto handler = NewRCPaginatedResources<Item>();
  Reply reply = Walk("/v1/things", *handler);
  ASSERT_FALSE(reply.ok());
  EXPECT_TRUE(reply.error->message().starts_with("Error parsing JSON: ")) << reply.error->message();
  EXPECT_TRUE(names_.empty());
  platform_.Route("GET", "/v1/things", FakeResponse{200, R"({"next_url":null})"});
  EXPECT_EQ(Walk("/v1/things", *handler).error->message(),
            "Error parsing JSON: unexpected end of JSON input");
}

TEST_F(PaginatedListingTest, APageIsItsFirstJsonValue) {
  struct Row {
    const char* name;
    FakeResponse page;
    std::string error;  // empty: the walk succeeds with item "a"
  };
  const Row rows[] = {
      {"TextAfterTheValueIsNotRead",
       FakeResponse{200, R"({"next_url":null,"resources":[{"name":"a"}]} <!-- proxy -->)"}, ""},
      {"EmptyBody", FakeResponse{200, "", ""}, "empty response body"},
      {"HtmlPage", FakeResponse{200, "<html>maintenance</html>", "text/html"},
       "invalid character '<' looking for beginning of value (offset 0)"},
  };
  auto handler = NewRCPaginatedResources<Item>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform_.Route("GET", "/v1/things", row.page);
    Reply reply = Walk("/v1/things", *handler);
    if (row.error.empty()) {
      ASSERT_TRUE(reply.ok()) << reply.error->message();
      EXPECT_EQ(names_, std::vector<std::string>{"a"});
    } else {
      ASSERT_FALSE(reply.ok());
      EXPECT_EQ(reply.error->message(), row.error);
      EXPECT_EQ(reply.response.status_code, 200);
    }
  }
}

TEST_F(PaginatedListingTest, EmptyStartingPathSendsNothing) {
  auto handler = NewRCPaginatedResources<Item>();
  Reply reply = Walk("", *handler);
  EXPECT_TRUE(reply.ok());
  EXPECT_EQ(reply.response.status_code, 0);
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(PaginatedListingTest, PageTokenLayoutCarriesTheQueryForward) {
  platform_.Route("GET", "/serviceids/", [](const RecordedRequest& request) {
    std::string token = request.Query("pagetoken");
    if (token.empty()) {
      return FakeResponse{200, R"({"items":)" + Items({"s1"}) + R"(,"nextPageToken":"t 2"})"};
    }
    if (token == "t 2") {
      return FakeResponse{200, R"({"items":)" + Items({"s2"}) + R"(,"nextPageToken":"t3"})"};
    }
    return FakeResponse{200, R"({"items":)" + Items({"s3"}) + "}"};
  });
  auto handler = NewIAMPaginatedResources<Item>();
  Reply reply = Walk("/serviceids/?boundTo=crn%3Av1%3Aa&account=x", *handler);
  ASSERT_TRUE(reply.ok()) << reply.error->message();
  EXPECT_EQ(names_, (std::vector<std::string>{"s1", "s2", "s3"}));
  auto requests = platform_.RequestsTo("GET", "/serviceids/");
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].query, "boundTo=crn%3Av1%3Aa&account=x");
  EXPECT_EQ(requests[1].query, "account=x&boundTo=crn%3Av1%3Aa&pagetoken=t+2");
  EXPECT_EQ(requests[2].query, "account=x&boundTo=crn%3Av1%3Aa&pagetoken=t3");
}

TEST_F(PaginatedListingTest, CatalogLayoutFollowsAbsoluteLinksUnderTheBaseURL) {
  std::string base = Url("svc");
  platform_.Route("GET", "/api/v1", [base](const RecordedRequest& request) {
    if (request.Query("_offset").empty()) {
      return FakeResponse{200, R"({"resources":)" + Items({"e1", "e2"}) + R"(,"next":")" + base +
                                   R"(/api/v1?_offset=2&q=x"})"};
    }
    return FakeResponse{200, R"({"resources":)" + Items({"e3"}) + "}"};
  });
  auto handler = NewResourceCatalogPaginatedResources<Item>(client_.BaseURL());
  Reply reply = Walk("/api/v1?q=x", *handler);
  ASSERT_TRUE(reply.ok()) << reply.error->message();
  EXPECT_EQ(names_, (std::vector<std::string>{"e1", "e2", "e3"}));
  auto requests = platform_.RequestsTo("GET", "/api/v1");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].query, "_offset=2&q=x");
  EXPECT_EQ(requests[1].host, Host("svc"));
}

}  // namespace
}  // namespace zt::api::clients

namespace zt::api::clients {
namespace {

// Every layout, served by the shared listing route, walks 250 items in three requests.
TEST_F(PaginatedListingTest, EveryLayoutWalksAServedListingToTheEnd) {
  std::vector<std::string> items;
  std::vector<std::string> expected;
  for (int i = 0; i < 250; ++i) {
    expected.push_back("n" + std::to_string(i));
    items.push_back(R"({"name":"n)" + std::to_string(i) + R"("})");
  }
  struct Layout {
    testing::PageLayout layout;
    std::unique_ptr<PaginatedResourcesHandler<Item>> handler;
  };
  std::vector<Layout> layouts;
  layouts.push_back({testing::PageLayout::kNextURL, NewCCPaginatedResources<Item>()});
  layouts.push_back({testing::PageLayout::kPageToken, NewIAMPaginatedResources<Item>()});
  layouts.push_back(
      {testing::PageLayout::kNext, NewResourceCatalogPaginatedResources<Item>(client_.BaseURL())});
  for (const auto& [layout, handler] : layouts) {
    platform_.ClearRequests();
    testing::RoutePagedListing(platform_, layout, "/list", items, 100, client_.BaseURL());
    Reply reply = Walk("/list", *handler);
    ASSERT_TRUE(reply.ok()) << reply.error->message();
    EXPECT_EQ(names_, expected);
    EXPECT_EQ(platform_.RequestsTo("GET", "/list").size(), 3u);
  }
}

}  // namespace
}  // namespace zt::api::clients

// A record whose lists' rooms are counted: how many are held at once, and the most; their
// bytes, and the most.
namespace zt::api::clients {
namespace {
struct RoomItem {
  std::string name;
};
void DescribeJson(toolkit::JsonFields& fields, RoomItem& item) { fields.Field("name", &item.name); }
struct RoomCount {
  static inline std::size_t held = 0;
  static inline std::size_t most = 0;
  static inline std::size_t bytes = 0;
  static inline std::size_t most_bytes = 0;
};
}  // namespace
}  // namespace zt::api::clients

// Every list of RoomItem takes its rooms here (a specialization for a type of the test's own).
template <>
struct std::allocator<zt::api::clients::RoomItem> {
  using Item = zt::api::clients::RoomItem;
  using Count = zt::api::clients::RoomCount;
  using value_type = Item;
  allocator() = default;
  template <class Other>
  allocator(const allocator<Other>&) {}  // NOLINT: as allocators convert
  Item* allocate(std::size_t n) {
    Count::most = std::max(Count::most, ++Count::held);
    Count::most_bytes = std::max(Count::most_bytes, Count::bytes += n * sizeof(Item));
    return static_cast<Item*>(::operator new(n * sizeof(Item)));
  }
  void deallocate(Item* room, std::size_t n) {
    --Count::held;
    Count::bytes -= n * sizeof(Item);
    ::operator delete(room);
  }
  friend bool operator==(const allocator&, const allocator&) { return true; }
};

namespace zt::api::clients {
namespace {

// A walk of many pages into one list hands each page's records over to it as the page is read
// and lets the page go: it holds no more than the list, the list's old room while it grows
// and the page being read, rather than every page beside the list they all move into.
TEST_F(PaginatedListingTest, AWalkIntoOneListHoldsOnlyThePageBeingReadBesideIt) {
  std::vector<std::string> items;
  for (int i = 0; i < 1000; ++i) items.push_back(R"({"name":"n)" + std::to_string(i) + R"("})");
  testing::RoutePagedListing(platform_, testing::PageLayout::kNextURL, "/list", items, 50);
  auto handler = NewRCPaginatedResources<RoomItem>();
  std::vector<RoomItem> all;
  const std::size_t before = RoomCount::held;
  RoomCount::most = before;
  Reply reply = client_.ListPaginated<RoomItem>("/list", *handler, &all);
  ASSERT_TRUE(reply.ok()) << reply.error->message();
  EXPECT_EQ(reply.page, 20);
  ASSERT_EQ(all.size(), 1000u);
  EXPECT_EQ(all.front().name, "n0");
  EXPECT_EQ(all.back().name, "n999");
  EXPECT_LE(RoomCount::most - before, 3u);
}

// The list's room counts as held, and while it grows its old room and its new one beside the
// page: 1,050 records in 21 pages of 50 (34 KB, and 18 KB of text) grow it at the last page
// from room for 1,024 (32 KB) to room for 2,048 (64 KB). A bound that leaves room for both
// lists them; one that leaves room only for a new room of their own size grows it just so; one
// that leaves room for neither refuses the page that would pass it. None holds more room than
// its bound.
TEST_F(PaginatedListingTest, AWalkIntoOneListHoldsNoMoreThanTheBoundWhileTheListGrows) {
  std::vector<std::string> items;
  for (int i = 0; i < 1050; ++i) items.push_back(R"({"name":"n)" + std::to_string(i) + R"("})");
  testing::RoutePagedListing(platform_, testing::PageLayout::kNextURL, "/list", items, 50);
  const std::uint64_t records = 1050 * sizeof(RoomItem);
  struct Case {
    std::uint64_t bound;
    bool listed;
  } cases[] = {{rest::kMaxListingBytes, true}, {3 * records, true}, {2 * records, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bound);
    client_.SetMaxListingBytes(c.bound);
    auto handler = NewRCPaginatedResources<RoomItem>();
    std::vector<RoomItem> all;
    const std::size_t before = RoomCount::bytes;
    RoomCount::most_bytes = before;
    Reply reply = client_.ListPaginated<RoomItem>("/list", *handler, &all);
    EXPECT_LE(RoomCount::most_bytes - before, c.bound);
    EXPECT_EQ(reply.page, 21);
    if (c.listed) {
      ASSERT_TRUE(reply.ok()) << reply.error->message();
      ASSERT_EQ(all.size(), 1050u);
      EXPECT_EQ(all.back().name, "n1049");
    } else {
      ASSERT_FALSE(reply.ok());
      EXPECT_EQ(reply.error->message(), "Paging stopped after 21 pages: the listing passed " +
                                            rest::ByteSizeText(c.bound) +
                                            ", the most one listing may take in.");
    }
  }
}

}  // namespace
}  // namespace zt::api::clients
