// Routes of the fake platform for the platform services: the controller's and the proxy's
// information, the proxy's regions, and listings served page by page in each of the three
// page layouts. For tests of the clients and of the commands that use them.
#pragma once

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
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

// A Cloud Foundry resource: {"metadata":{"guid":...},"entity":<entity>}.
inline std::string CFResource(const std::string& guid, const nlohmann::ordered_json& entity) {
  return nlohmann::ordered_json{{"metadata", {{"guid", guid}}}, {"entity", entity}}.dump();
}
inline std::string OrgResource(const std::string& guid, const std::string& name,
                               const std::string& region) {
  return CFResource(guid, {{"name", name}, {"region", region}, {"status", "active"}});
}
inline std::string SpaceResource(const std::string& guid, const std::string& name) {
  return CFResource(guid, {{"name", name}});
}
inline std::string QuotaResource(const std::string& guid, const std::string& name) {
  return CFResource(guid, {{"name", name}, {"memory_limit", 2048}, {"app_instance_limit", 10}});
}
inline std::string DomainResource(const std::string& guid, const std::string& name,
                                  const std::string& owning_org = "") {
  nlohmann::ordered_json entity{{"name", name}};
  if (!owning_org.empty()) entity["owning_organization_guid"] = owning_org;
  return CFResource(guid, entity);
}

// Serves `resources` (JSON texts of CFResource form) under GET `path` at `host` (any host
// when empty) as the controller and the proxy do: "resources" and "next_url", `page_size`
// per page, the page chosen by the query key "page". A "q" of "name:<name>" keeps the
// resources of that entity name; a "region" other than "all" keeps those whose entity has
// no region or that region. The next page's link repeats the query.
inline void RouteCFListing(zt::testing::FakePlatform& platform, const std::string& host,
                           const std::string& path, std::vector<std::string> resources,
                           std::size_t page_size = 50) {
  auto shared = std::make_shared<const std::vector<std::string>>(std::move(resources));
  zt::testing::FakeHandler handler = [=](const zt::testing::RecordedRequest& request) {
    std::string filter = request.Query("q");
    std::string region = request.Query("region");
    std::vector<nlohmann::ordered_json> kept;
    for (const std::string& text : *shared) {
      auto resource = nlohmann::ordered_json::parse(text);
      const auto& entity = resource["entity"];
      if (filter.rfind("name:", 0) == 0 && entity.value("name", "") != filter.substr(5)) continue;
      if (!region.empty() && region != "all" && entity.contains("region") &&
          entity["region"] != region) {
        continue;
      }
      kept.push_back(std::move(resource));
    }
    std::string asked = request.Query("page");
    std::size_t page = asked.empty() ? 0 : std::stoul(asked);
    std::size_t begin = std::min(page * page_size, kept.size());
    std::size_t end = std::min(begin + page_size, kept.size());
    nlohmann::ordered_json reply{{"next_url", nullptr}, {"resources", nlohmann::ordered_json::array()}};
    for (std::size_t i = begin; i < end; ++i) reply["resources"].push_back(kept[i]);
    if (end < kept.size()) {
      std::string query;
      for (std::size_t at = 0; at <= request.query.size();) {
        std::size_t amp = std::min(request.query.find('&', at), request.query.size());
        std::string pair = request.query.substr(at, amp - at);
        if (!pair.empty() && pair.rfind("page=", 0) != 0) query += pair + "&";
        at = amp + 1;
      }
      reply["next_url"] = path + "?" + query + "page=" + std::to_string(page + 1);
    }
    return zt::testing::FakeResponse{200, reply.dump()};
  };
  if (host.empty()) {
    platform.Route("GET", path, handler);
  } else {
    platform.RouteForHost(host, "GET", path, handler);
  }
}

// GET /v2/spaces/<space GUID>/summary of the controller at `host`.
inline void RouteSpaceSummary(zt::testing::FakePlatform& platform, const std::string& host,
                              const std::string& space_guid, const std::string& summary_json) {
  platform.RouteForHost(host, "GET", "/v2/spaces/" + space_guid + "/summary",
                        zt::testing::FakeResponse{200, summary_json});
}

}  // namespace zt::api::testing
