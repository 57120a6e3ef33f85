// Routes of the fake platform for the platform services: the controller's and the proxy's
// information, the proxy's regions, and listings served page by page in each of the three
// page layouts. For tests of the clients and of the commands that use them.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace zt::api::testing {

enum class PageLayout {
  kNextURL,    // "resources" and "next_url" (controller, accounts, resource services)
  kPageToken,  // "items" and "nextPageToken", asked with "pagetoken" (identity service)
  kNext,       // "resources" and an absolute "next" link (global catalog)
};

// Serves `items` (each a JSON text) under GET `path` in pages of `page_size`. The page is
// chosen by the query key "page" (next_url and next layouts) or "pagetoken"; `base_url` is
// the absolute prefix of the catalog's links.
inline void RoutePagedListing(zt::testing::FakePlatform& platform, PageLayout layout,
                              const std::string& path, std::vector<std::string> items,
                              std::size_t page_size, const std::string& base_url = "") {
  auto shared = std::make_shared<const std::vector<std::string>>(std::move(items));
  platform.Route("GET", path, [=](const zt::testing::RecordedRequest& request) {
    std::string key = layout == PageLayout::kPageToken ? "pagetoken" : "page";
    std::string asked = request.Query(key);
    std::size_t page = asked.empty() ? 0 : std::stoul(asked);
    std::size_t begin = std::min(page * page_size, shared->size());
    std::size_t end = std::min(begin + page_size, shared->size());
    std::string list = "[";
    for (std::size_t i = begin; i < end; ++i) list += (i > begin ? "," : "") + (*shared)[i];
    list += "]";
    bool more = end < shared->size();
    std::string next = std::to_string(page + 1);
    switch (layout) {
      case PageLayout::kNextURL:
        return zt::testing::FakeResponse{
            200, R"({"next_url":)" + (more ? "\"" + path + "?page=" + next + "\"" : "null") +
                     R"(,"resources":)" + list + "}"};
      case PageLayout::kPageToken:
        return zt::testing::FakeResponse{
            200, R"({"items":)" + list + (more ? R"(,"nextPageToken":")" + next + "\"" : "") + "}"};
      case PageLayout::kNext:
        return zt::testing::FakeResponse{
            200, R"({"resources":)" + list +
                     (more ? R"(,"next":")" + base_url + path + "?page=" + next + "\"" : "") + "}"};
    }
    return zt::testing::FakeResponse{500, "{}"};
  });
}

// GET /v2/info of the controller at `host` (the API endpoint's host).
inline void RouteCCInfo(zt::testing::FakePlatform& platform, const std::string& host,
                        const std::string& info_json) {
  platform.RouteForHost(host, "GET", "/v2/info", zt::testing::FakeResponse{200, info_json});
}

// GET /v2/info of the proxy at `host`.
inline void RouteKVRPInfo(zt::testing::FakePlatform& platform, const std::string& host,
                          const std::string& region, const std::string& console_endpoint,
                          const std::string& iam_endpoint) {
  platform.RouteForHost(
      host, "GET", "/v2/info",
      zt::testing::FakeResponse{200, R"({"region":")" + region + R"(","console_endpoint":")" +
                                         console_endpoint + R"(","iam_endpoint":")" + iam_endpoint +
                                         R"("})"});
}

// GET /v2/regions of the proxy at `host`: one public region per name, its ID "qelt:rk:<name>".
inline void RouteRegions(zt::testing::FakePlatform& platform, const std::string& host,
                         const std::vector<std::string>& names) {
  std::string list = "[";
  for (const auto& name : names) {
    if (list.size() > 1) list += ",";
    list += R"({"id":"qelt:rk:)" + name + R"(","name":")" + name + R"(","type":"public"})";
  }
  platform.RouteForHost(host, "GET", "/v2/regions", zt::testing::FakeResponse{200, list + "]"});
}

// GET /v2/spaces/<space GUID>/summary of the controller at `host`.
inline void RouteSpaceSummary(zt::testing::FakePlatform& platform, const std::string& host,
                              const std::string& space_guid, const std::string& summary_json) {
  platform.RouteForHost(host, "GET", "/v2/spaces/" + space_guid + "/summary",
                        zt::testing::FakeResponse{200, summary_json});
}

}  // namespace zt::api::testing
