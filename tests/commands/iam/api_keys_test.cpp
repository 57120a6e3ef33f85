#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "commands/iam/api_key_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(APIKeyCommandsTest, ListsEveryPageWithOrWithoutUUIDs) {
  EXPECT_EQ(Zt({"api-keys", "--uuid"}).out,
            "Retrieving all API keys...\nOK\n"
            "UUID   Name   Description   Created At              Last Updated   \n"
            "k-1    ci     builds        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
            "k-2    dup                  2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
            "k-3    dup    second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n");
  EXPECT_EQ(platform_.LastRequest().query, "boundTo=self&pagetoken=t1");
}

// The rows are shown only once every page is read: a failure on a later page shows none of
// the earlier ones. A first page of 404 is an empty list.
TEST_F(APIKeyCommandsTest, ALaterFailureShowsNoRowAndAFirstPage404IsAnEmptyTable) {
  platform_.RouteForHost(Host("iam"), "GET", "/apikeys", [](const RecordedRequest& request) {
    if (request.Query("pagetoken").empty()) {
      return FakeResponse{200,
                          R"({"items":[)" + APIKeyJson("k-1", "ci") + R"(],"nextPageToken":"t1"})"};
    }
    return FakeResponse{500, R"({"errorMessage":"iam down"})"};
  });
  ZtResult failed = Zt({"api-keys"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out.find("k-1"), std::string::npos) << failed.out;
  EXPECT_EQ(failed.out.find("Name"), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find("FAILED\n"), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find("iam down"), std::string::npos) << failed.out;

  platform_.RouteForHost(Host("iam"), "GET", "/apikeys",
                         FakeResponse{404, R"({"errorMessage":"none"})"});
  ZtResult none = Zt({"api-keys"});
  EXPECT_EQ(none.exit_code, 0);
  EXPECT_EQ(none.out,
            "Retrieving all API keys...\nOK\nName   Description   Created At   Last Updated   \n");
}

// A service that links a new page from every page, each of 8 MiB that the records do not
// keep: the listing makes its rows of each page and holds none, so the pages that passed,
// more than its bound of 1 GiB, do not end it; the service's own end does.
TEST_F(APIKeyCommandsTest, AListingIsNotEndedByThePagesThatPassed) {
  const std::string pad(8 << 20, 'x');
  platform_.RouteForHost(Host("iam"), "GET", "/apikeys", [pad](const RecordedRequest& request) {
    std::string token = request.Query("pagetoken");
    std::size_t page = token.empty() ? 0 : std::stoul(token.substr(1));
    if (page >= 150) return FakeResponse{410, R"({"errorMessage":"no more pages"})"};
    return FakeResponse{200, R"({"pad":")" + pad + R"(","items":[)" +
                                 APIKeyJson("k-" + std::to_string(page), "ci") +
                                 R"(],"nextPageToken":"t)" + std::to_string(page + 1) + R"("})"};
  });
  ZtResult result = Zt({"api-keys"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.out.starts_with("Retrieving all API keys...\nFAILED\n")) << result.out;
  EXPECT_NE(result.out.find("no more pages"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("Paging stopped"), std::string::npos) << result.out;
  EXPECT_EQ(Requests("GET", "/apikeys").size(), 151u);
}

}  // namespace
}  // namespace zt::commands::iam::testing
