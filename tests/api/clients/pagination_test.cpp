#include "api/clients/pagination.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/json_record.h"

namespace zt::api::clients {
namespace {

struct Item {
  std::string name;
  int size = 0;
};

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
  EXPECT_FALSE(handler->Resources(R"({"resources":[{"name":1}]})", "/x").has_value());
  EXPECT_FALSE(handler->Resources(R"({"resources":{"name":"a"}})", "/x").has_value());
}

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
  auto elsewhere =
      handler->Resources(R"({"resources":[],"next":"https://other/api/v1?_offset=50"})", "/api/v1");
  ASSERT_TRUE(elsewhere.has_value());
  EXPECT_EQ(elsewhere->next_url, "https://other/api/v1?_offset=50");
  auto no_base = NewResourceCatalogPaginatedResources<Item>("");
  EXPECT_EQ(no_base->Resources(R"({"resources":[],"next":"https://x/y"})", "/")->next_url,
            "https://x/y");
}

}  // namespace
}  // namespace zt::api::clients
