/*
 * Checks how the handlers for paginated responses turn a body into records and a link to the next
 * page. The first tests hand fixed bodies to Resources and look at the page or error that comes
 * back. The later ones drive ReadBody, which fills a page in one pass, and hold it to the same
 * expected text as ResourcesOf working on a parsed tree. For that comparison records, next link
 * and failure are flattened into a single string. The last test reads pages of changing size
 * through one handler, because room for records is carried from page to page.
 */
#include "api/clients/pagination.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"

namespace zt::api::clients {
namespace pagination_test {

struct Item {
  std::string name;
  // Stays 0 when a record has no size, which is why expected strings below show "size":0 for
  // records that give just a name.
  int size = 0;
};

// Serves both directions: records are read through it and written back through it in Outcome. The
// order of the Field calls is the order of keys in the written text, so swapping them breaks the
// expected strings. Keys match regardless of case when read, so "NAME" fills name, yet it is
// written back as "name".
void DescribeJson(toolkit::JsonFields& fields, Item& item) {
  fields.Field("name", &item.name).Field("size", &item.size);
}

TEST(GenericPaginatedResourcesHandlerTest, ReadsItemsAndNextUrl) {
  auto handler = NewCCPaginatedResources<Item>();
  auto page = handler->Resources(
      R"({"total_results":3,"next_url":"/v2/spaces?page=2","resources":[{"name":"a","size":1},{"NAME":"b"}]})",
      "/v2/spaces");
  ASSERT_TRUE(page.has_value());
  ASSERT_EQ(page->items.size(), 2u);
  EXPECT_EQ(page->items[0].name, "a");
  EXPECT_EQ(page->items[0].size, 1);
  EXPECT_EQ(page->items[1].name, "b");
  EXPECT_EQ(page->next_url, "/v2/spaces?page=2");
}

// An empty next_url is how a page says that nothing follows. Null and a value of the wrong type,
// such as 5, both end the listing without failing the page, and a null list counts as a list of no
// records.
TEST(GenericPaginatedResourcesHandlerTest, NullOrMissingNextEndsAndNullResourcesIsEmpty) {
  auto handler = NewRCPaginatedResources<Item>();
  auto last = handler->Resources(R"({"next_url":null,"resources":[{"name":"a"}]})", "/x");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->next_url, "");
  auto empty = handler->Resources(R"({"next_url":"/x?page=2","resources":null})", "/x");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->items.empty());
  EXPECT_EQ(empty->next_url, "/x?page=2");
  auto wrong_next = handler->Resources(R"({"next_url":5,"resources":[]})", "/x");
  ASSERT_TRUE(wrong_next.has_value());
  EXPECT_EQ(wrong_next->next_url, "");
}

TEST(GenericPaginatedResourcesHandlerTest, PagesWithoutReadableItemsFail) {
  auto handler = NewAccountPaginatedResources<Item>();
  // Through Resources, a body that is no JSON gets the same message as one without a list.
  // ReadBody keeps the two apart, as the "no JSON:" cases further down show.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"next_url":"/x"})", "unexpected end of JSON input"},
      {"<html>", "unexpected end of JSON input"},
      {"[1]", "unexpected end of JSON input"},
  };
  for (const auto& [body, message] : cases) {
    auto page = handler->Resources(body, "/x");
    ASSERT_FALSE(page.has_value()) << body;
    EXPECT_EQ(page.error().message(), message) << body;
  }
  // A list that is present but unreadable fails too: first a number where a string belongs, then
  // an object where the array belongs.
  EXPECT_FALSE(handler->Resources(R"({"resources":[{"name":1}]})", "/x").has_value());
  EXPECT_FALSE(handler->Resources(R"({"resources":{"name":"a"}})", "/x").has_value());
}

// The next link is the request's own URL with its query rebuilt. Keys come out sorted (a, boundTo,
// pagetoken), the old pagetoken is replaced rather than repeated, and the token is query-escaped,
// so "tok en/2" becomes tok+en%2F2.
TEST(IAMPaginatedResourcesHandlerTest, NextPageKeepsQueryAndSetsTheToken) {
  auto handler = NewIAMPaginatedResources<Item>();
  auto page = handler->Resources(R"({"items":[{"name":"k"}],"nextPageToken":"tok en/2"})",
                                 "/serviceids/?boundTo=crn%3Av1&pagetoken=old&a=1");
  ASSERT_TRUE(page.has_value());
  ASSERT_EQ(page->items.size(), 1u);
  EXPECT_EQ(page->next_url, "/serviceids/?a=1&boundTo=crn%3Av1&pagetoken=tok+en%2F2");
  auto last = handler->Resources(R"({"items":[]})", "/serviceids/?boundTo=x");
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->next_url, "");
  // A request URL that cannot be parsed gives no next link, but the page itself still succeeds.
  auto unparsable = handler->Resources(R"({"items":[],"nextPageToken":"t"})", "/a b\x7f");
  ASSERT_TRUE(unparsable.has_value());
  EXPECT_EQ(unparsable->next_url, "");
}

TEST(ResourceCatalogPaginatedResourcesHandlerTest, MakesNextLinkRelativeToBase) {
  auto handler = NewResourceCatalogPaginatedResources<Item>("https://catalog.example:8443");
  auto page = handler->Resources(
      R"({"resources":[],"next":"https://catalog.example:8443/api/v1?_offset=50&q=x"})", "/api/v1");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->next_url, "/api/v1?_offset=50&q=x");
  // A link outside the base is kept whole; cutting it down to a path would send the next request
  // to the wrong host. With an empty base, as below, nothing is cut either.
  auto elsewhere =
      handler->Resources(R"({"resources":[],"next":"https://other/api/v1?_offset=50"})", "/api/v1");
  ASSERT_TRUE(elsewhere.has_value());
  EXPECT_EQ(elsewhere->next_url, "https://other/api/v1?_offset=50");
  auto no_base = NewResourceCatalogPaginatedResources<Item>("");
  EXPECT_EQ(no_base->Resources(R"({"resources":[],"next":"https://x/y"})", "/")->next_url,
            "https://x/y");
}

// What a page body gives: the parser's failure for a body that is no JSON, else the page's
// failure or its records (written back as JSON) and next link.
std::string Outcome(const Result<Page<Item>>& page) {
  if (!page) return "failure: " + page.error().message();
  auto items = toolkit::EncodeJson(page->items);
  return (items ? *items : "unwritable: " + items.error().message()) + " next " + page->next_url;
}

// The page from the body's whole tree, as pages were read before they were read in one pass.
std::string ByTree(const PaginatedResourcesHandler<Item>& handler, std::string_view body) {
  // first_value_only stops after the first JSON value, so the text after the object in the last
  // case of the table is ignored, as it is by ReadBody.
  auto tree = toolkit::ParseJson(body, toolkit::JsonParseOptions{.first_value_only = true});
  if (!tree) return "no JSON: " + tree.error().message();
  // The request URL must match the one in InOnePass, because the IAM handler builds its next link
  // from it: "/x?a=1" with token t gives "/x?a=1&pagetoken=t".
  return Outcome(
      handler.ResourcesOf(std::make_shared<nlohmann::ordered_json>(std::move(*tree)), "/x?a=1"));
}

// Two results have to be told apart here. ReadBody's return value says whether the body was JSON
// at all, while page receives the records or the reason they could not be read. page is
// dereferenced just after a successful return, since it starts out empty.
std::string InOnePass(const PaginatedResourcesHandler<Item>& handler, std::string_view body) {
  std::optional<Result<Page<Item>>> page;
  if (auto read = handler.ReadBody(body, "/x?a=1", &page); !read) {
    return "no JSON: " + read.error().message();
  }
  return Outcome(*page);
}

TEST(PaginatedResourcesHandlerTest, ReadsABodyInOnePassAsFromItsTree) {
  auto rc = NewRCPaginatedResources<Item>();
  auto iam = NewIAMPaginatedResources<Item>();
  // The opening text is 14 characters and already two levels deep, so offset 14 is level 3 and
  // offset 524 is level 513. The expected error there means that 512 levels pass and the next one
  // fails.
  const std::string deep = R"({"resources":[)" + std::string(600, '[');
  // Offsets in the expected errors count from 0 and name the offending character; for a body cut
  // short they equal its length, 35 in the truncated case. For the three spellings of the list
  // key, the two "resources" share the first place and end up holding c, "Resources" has the later
  // place, and so b is the result.
  struct Case {
    // Not owned: points into rc or iam, which outlive the table.
    const PaginatedResourcesHandler<Item>* handler;
    std::string body;
    std::string want;
  } cases[] = {
      {rc.get(), R"({"next_url":"/n","resources":[{"name":"a","size":1},{"NAME":"b","x":[{}]}]})",
       R"([{"name":"a","size":1},{"name":"b","size":0}] next /n)"},
      {iam.get(), R"({"items":[{"name":"k"}],"nextPageToken":"t"})",
       R"([{"name":"k","size":0}] next /x?a=1&pagetoken=t)"},
      {rc.get(), R"({"resources":[{"name":"a"},{"name":)",
       "no JSON: unexpected end of JSON input (offset 35)"},
      {rc.get(), R"({"resources":[{"name":"a"}]]})",
       "no JSON: invalid character ']' after object key:value pair (offset 27)"},
      {rc.get(), "<html>",
       "no JSON: invalid character '<' looking for beginning of value (offset 0)"},
      {rc.get(), deep, "no JSON: exceeded max depth (offset 524)"},
      {rc.get(), R"({"resources":[{"name":"a"},{"name":1},{"size":"x"}]})",
       R"(failure: json: cannot read number 1 into "[1].name" (want string))"},
      {rc.get(), R"({"resources":[{"name":"a","size":1e999}]})",
       R"(failure: json: cannot read number out of range into "[0].size" (want integer from -2147483648 to 2147483647))"},
      {rc.get(), R"({"resources":[{"size":123456789012345678901234}]})",
       R"(failure: json: cannot read number 1.2345678901234569e+23 into "[0].size" (want integer from -2147483648 to 2147483647))"},
      // A key given twice keeps its first place and its last value; of two spellings the
      // later place counts, and a list that does not count fails nothing.
      {rc.get(),
       R"({"resources":[{"name":"a"}],"Resources":[{"name":"b"}],"resources":[{"name":"c"}]})",
       R"([{"name":"b","size":0}] next )"},
      {rc.get(), R"({"resources":[{"name":1}],"resources":[{"name":"ok","name":"last"}]})",
       R"([{"name":"last","size":0}] next )"},
      {rc.get(), R"({"resources":null,"next_url":5})", "[] next "},
      {rc.get(), R"({"resources":{"name":"a"}})", "failure: json: cannot read object (want array)"},
      {rc.get(), R"({"next_url":"/n"})", "failure: unexpected end of JSON input"},
      {rc.get(), R"([{"resources":[]}])", "failure: unexpected end of JSON input"},
      {rc.get(), R"({"resources":[{"name":"a"}]} <html>)", R"([{"name":"a","size":0}] next )"},
  };
  for (const Case& c : cases) {
    // Both ways are held to the same text, so a difference between them fails at least one of the
    // two checks.
    EXPECT_EQ(ByTree(*c.handler, c.body), c.want) << c.body;
    EXPECT_EQ(InOnePass(*c.handler, c.body), c.want) << c.body;
  }
}

// Each page makes room for as many records as the page before had, in the room of the page
// before when it was handed back: pages that grow, shrink or are empty still read whole.
TEST(PaginatedResourcesHandlerTest, ReadsPagesOfEverySizeAfterOneAnother) {
  // One handler has to serve all the sizes, since the room it keeps between pages is what is under
  // test.
  auto rc = NewRCPaginatedResources<Item>();
  for (std::size_t count : {1u, 5u, 2u, 0u, 3u, 40u, 1u}) {
    std::string body = R"({"resources":[)";
    std::string want = "[";
    for (std::size_t i = 0; i < count; ++i) {
      body += (i ? "," : "") + std::string(R"({"name":"n)") + std::to_string(i) + R"("})";
      want += (i ? "," : "") + std::string(R"({"name":"n)") + std::to_string(i) + R"(","size":0})";
    }
    body += "]}";
    want += "] next ";
    std::optional<Result<Page<Item>>> page;
    ASSERT_TRUE(rc->ReadBody(body, "/x?a=1", &page).has_value());
    EXPECT_EQ(Outcome(*page), want) << count;
    // Sizes 2, 0 and 40 are handed back and the odd ones are not, so the handler meets both
    // situations. This must come after Outcome, because the records are moved away.
    if (count % 2 == 0) rc->Recycle(std::move((*page)->items));
  }
}

}  // namespace pagination_test
}  // namespace zt::api::clients
