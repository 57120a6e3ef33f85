/*
 * Gives tests the replies of the platform services: builders produce single records as JSON text,
 * and Route functions register them with the fake platform. Listings keep their records in shared,
 * read-only storage and work out each page from the request alone, so no paging state survives
 * between requests. Page numbers start at zero, and the link to a further page is present only
 * while records remain. The filtering listings select records first and page the result
 * afterwards, carrying the filters into the next link through NextPagePath.
 */
#include "api/support/platform_service_fixture.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

namespace zt::api::testing {

// With five items and a page size of 2, the first request gets items 0 and 1 and a pointer to page
// 1, page 1 gets items 2 and 3, and page 2 gets item 4 alone. The page size must be above zero, or
// a non-empty listing would name a next page forever. Items are pasted in as they are, so each
// must be a complete JSON value.
void RoutePagedListing(zt::testing::FakePlatform& platform, PageLayout layout,
                       const std::string& path, std::vector<std::string> items,
                       std::size_t page_size, const std::string& base_url) {
  // Shared ownership keeps the items alive for the handler, which is called after this function
  // has returned.
  auto shared = std::make_shared<const std::vector<std::string>>(std::move(items));
  platform.Route("GET", path, [=](const zt::testing::RecordedRequest& request) {
    std::string key = layout == PageLayout::kPageToken ? "pagetoken" : "page";
    std::string asked = request.Query(key);
    std::size_t page = asked.empty() ? 0 : std::stoul(asked);
    // Both bounds are clamped to the list size, so a page past the end yields an empty list
    // without a next link instead of reading out of range.
    std::size_t begin = std::min(page * page_size, shared->size());
    std::size_t end = std::min(begin + page_size, shared->size());
    std::string list = "[";
    for (std::size_t i = begin; i < end; ++i) list += (i > begin ? "," : "") + (*shared)[i];
    list += "]";
    bool more = end < shared->size();
    std::string next = std::to_string(page + 1);
    // The layouts also differ in how they end: kNextURL sends an explicit null on the last page,
    // while the other two leave their key out. The links here carry only the page number, not the
    // rest of the request's query.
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
    // Reached only if layout holds a value outside the enumerators; it gives the lambda a return
    // on every path.
    return zt::testing::FakeResponse{500, "{}"};
  });
}

void RouteCCInfo(zt::testing::FakePlatform& platform, const std::string& host,
                 const std::string& info_json) {
  platform.RouteForHost(host, "GET", "/v2/info", zt::testing::FakeResponse{200, info_json});
}

void RouteKVRPInfo(zt::testing::FakePlatform& platform, const std::string& host,
                   const std::string& region, const std::string& console_endpoint,
                   const std::string& iam_endpoint) {
  // The values are joined into the JSON without escaping, so they must not contain quotes or
  // backslashes.
  platform.RouteForHost(
      host, "GET", "/v2/info",
      zt::testing::FakeResponse{200, R"({"region":")" + region + R"(","console_endpoint":")" +
                                         console_endpoint + R"(","iam_endpoint":")" + iam_endpoint +
                                         R"("})"});
}

void RouteRegions(zt::testing::FakePlatform& platform, const std::string& host,
                  const std::vector<std::string>& names) {
  std::string list = "[";
  for (const auto& name : names) {
    // A length above 1 means a region already follows the opening bracket, so a comma is due; no
    // names at all gives "[]".
    if (list.size() > 1) list += ",";
    list += R"({"id":"qelt:rk:)" + name + R"(","name":")" + name + R"(","type":"public"})";
  }
  platform.RouteForHost(host, "GET", "/v2/regions", zt::testing::FakeResponse{200, list + "]"});
}

// Rebuilds the query without its old page number and appends the new one. Path "/p", query
// "q=name:a&page=1&region=x" and page 2 give "/p?q=name:a&region=x&page=2". The pairs are copied
// in their raw form, so any percent-encoding stays as the client sent it.
std::string NextPagePath(const std::string& path, const std::string& raw_query, std::size_t page) {
  std::string query;
  // When no "&" is left, amp becomes the query's length and the next start lies one past it, which
  // ends the loop. An empty query makes one pass with an empty pair.
  for (std::size_t at = 0; at <= raw_query.size();) {
    std::size_t amp = std::min(raw_query.find('&', at), raw_query.size());
    std::string pair = raw_query.substr(at, amp - at);
    // Only a pair that starts with "page=" is dropped; a key such as "per_page" is kept.
    if (!pair.empty() && pair.rfind("page=", 0) != 0) query += pair + "&";
    at = amp + 1;
  }
  return path + "?" + query + "page=" + std::to_string(page);
}

// ordered_json keeps keys in insertion order, so the text always has metadata before entity and
// the entity's keys in the caller's order.
std::string CFResource(const std::string& guid, const nlohmann::ordered_json& entity) {
  return nlohmann::ordered_json{{"metadata", {{"guid", guid}}}, {"entity", entity}}.dump();
}

std::string OrgResource(const std::string& guid, const std::string& name,
                        const std::string& region) {
  return CFResource(guid, {{"name", name}, {"region", region}, {"status", "active"}});
}

std::string SpaceResource(const std::string& guid, const std::string& name) {
  return CFResource(guid, {{"name", name}});
}

std::string QuotaResource(const std::string& guid, const std::string& name) {
  return CFResource(guid, {{"name", name}, {"memory_limit", 2048}, {"app_instance_limit", 10}});
}

std::string DomainResource(const std::string& guid, const std::string& name,
                           const std::string& owning_org) {
  nlohmann::ordered_json entity{{"name", name}};
  // A domain without an owner lacks the key altogether instead of holding an empty text.
  if (!owning_org.empty()) entity["owning_organization_guid"] = owning_org;
  return CFResource(guid, entity);
}

// The page size counts matching resources, not stored ones: if three of ten resources match and
// the size is 2, page 0 holds two of them and page 1 the third.
void RouteCFListing(zt::testing::FakePlatform& platform, const std::string& host,
                    const std::string& path, std::vector<std::string> resources,
                    std::size_t page_size) {
  auto shared = std::make_shared<const std::vector<std::string>>(std::move(resources));
  zt::testing::FakeHandler handler = [=](const zt::testing::RecordedRequest& request) {
    std::string filter = request.Query("q");
    std::string region = request.Query("region");
    std::vector<nlohmann::ordered_json> kept;
    for (const std::string& text : *shared) {
      // Each request parses its own copies, which is why a match can be moved into kept. Text that
      // is not valid JSON throws when a request arrives, not when the route is registered.
      auto resource = nlohmann::ordered_json::parse(text);
      const auto& entity = resource["entity"];
      // The 5 is the length of "name:". The rest must equal the entity name exactly, and a "q" of
      // another form filters nothing.
      if (filter.rfind("name:", 0) == 0 && entity.value("name", "") != filter.substr(5)) continue;
      // An entity without a region passes any region filter, so records from SpaceResource or
      // QuotaResource are never dropped here, while those from OrgResource must match.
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
    nlohmann::ordered_json reply{{"next_url", nullptr},
                                 {"resources", nlohmann::ordered_json::array()}};
    for (std::size_t i = begin; i < end; ++i) reply["resources"].push_back(kept[i]);
    // The filters have to travel with the link; otherwise the following page would be cut from the
    // unfiltered list.
    if (end < kept.size()) reply["next_url"] = NextPagePath(path, request.query, page + 1);
    return zt::testing::FakeResponse{200, reply.dump()};
  };
  if (host.empty()) {
    platform.Route("GET", path, handler);
  } else {
    platform.RouteForHost(host, "GET", path, handler);
  }
}

void RouteSpaceSummary(zt::testing::FakePlatform& platform, const std::string& host,
                       const std::string& space_guid, const std::string& summary_json) {
  platform.RouteForHost(host, "GET", "/v2/spaces/" + space_guid + "/summary",
                        zt::testing::FakeResponse{200, summary_json});
}

// The guid is a JSON value rather than a string, so a record can also carry a number or null
// there. Each linked pair is (id, origin).
std::string V1AccountResource(const nlohmann::ordered_json& guid, const std::string& name,
                              const std::string& origin,
                              const std::vector<std::pair<std::string, std::string>>& linked) {
  // Starting from an explicit array makes an account without links show "[]" rather than null.
  nlohmann::ordered_json links = nlohmann::ordered_json::array();
  for (const auto& [id, link_origin] : linked)
    links.push_back({{"id", id}, {"origin", link_origin}});
  return nlohmann::ordered_json{
      {"metadata",
       {{"guid", guid}, {"url", "/v1/accounts/x"}, {"origin", origin}, {"linked_accounts", links}}},
      {"entity",
       {{"name", name},
        {"state", "ACTIVE"},
        {"country_code", "XZT"},
        {"primary_owner", {{"qeltid", "owner-of-" + name}, {"url", "/u"}}}}}}
      .dump();
}

std::string V2AccountResource(const std::string& guid, const std::string& name,
                              const std::string& owner,
                              const std::vector<std::pair<std::string, std::string>>& orgs) {
  // Each pair is (organization guid, region), and the array keeps the caller's order.
  nlohmann::ordered_json regions = nlohmann::ordered_json::array();
  for (const auto& [org, region] : orgs) regions.push_back({{"guid", org}, {"region", region}});
  return CFResource(guid, {{"name", name},
                           {"type", "TRIAL"},
                           {"state", "ACTIVE"},
                           {"owner_userid", owner},
                           {"country_code", "XZT"},
                           {"currency_code", "USD"},
                           {"organizations_region", regions}});
}

// Linkage pairs are (origin, id), the reverse of the pairs V1AccountResource takes; both halves
// are strings, so the compiler does not notice a swap. The identity id is derived from the email:
// "a@b" becomes "qelt-a@b".
std::string AccountUserResource(const std::string& membership_id, const std::string& email,
                                const std::vector<std::pair<std::string, std::string>>& linkages) {
  nlohmann::ordered_json links = nlohmann::ordered_json::array();
  for (const auto& [origin, id] : linkages) links.push_back({{"origin", origin}, {"id", id}});
  return nlohmann::ordered_json{
      {"metadata",
       {{"guid", membership_id}, {"identity", {{"id", "qelt-" + email}}}, {"linkages", links}}},
      {"entity",
       {{"account_id", "acct-1"},
        {"first_name", "Ann"},
        {"last_name", "Lee"},
        {"state", "ACTIVE"},
        {"email", email},
        {"role", "MEMBER"}}}}
      .dump();
}

// account_id and default are the two keys RouteResourceGroups filters on, so they must keep these
// names, and default must stay a boolean.
std::string ResourceGroupJson(const std::string& id, const std::string& name,
                              const std::string& account_id, bool is_default) {
  return nlohmann::ordered_json{{"id", id},          {"account_id", account_id},
                                {"name", name},      {"default", is_default},
                                {"state", "ACTIVE"}, {"quota_id", "quota-1"}}
      .dump();
}

void RouteResourceGroups(zt::testing::FakePlatform& platform, std::vector<std::string> groups,
                         std::size_t page_size) {
  // Read once: a listing of thousands of groups asks for many pages.
  std::vector<nlohmann::ordered_json> records;
  // Malformed group text therefore throws here, during set-up, and not in the handler.
  for (const std::string& text : groups) records.push_back(nlohmann::ordered_json::parse(text));
  auto parsed = std::make_shared<const std::vector<nlohmann::ordered_json>>(std::move(records));
  platform.RouteForHost(
      "resource-manager.zt.localhost", "GET", "/v1/resource_groups",
      [=](const zt::testing::RecordedRequest& request) {
        // Pointers avoid copying groups that fall outside the page. They stay valid because the
        // handler co-owns the constant vector they point into.
        std::vector<const nlohmann::ordered_json*> kept;
        const std::string account = request.Query("account_id");
        // Only the exact text "true" narrows the listing; "false" or a missing key returns default
        // and other groups alike.
        const bool only_default = request.Query("default") == "true";
        for (const nlohmann::ordered_json& group : *parsed) {
          if (!account.empty() && group.value("account_id", "") != account) continue;
          if (only_default && !group.value("default", false)) continue;
          kept.push_back(&group);
        }
        std::string asked = request.Query("page");
        std::size_t page = asked.empty() ? 0 : std::stoul(asked);
        std::size_t begin = std::min(page * page_size, kept.size());
        std::size_t end = std::min(begin + page_size, kept.size());
        // Unlike RouteCFListing, the last page has no next_url key at all.
        nlohmann::ordered_json reply{{"resources", nlohmann::ordered_json::array()}};
        for (std::size_t i = begin; i < end; ++i) reply["resources"].push_back(*kept[i]);
        if (end < kept.size()) {
          reply["next_url"] = NextPagePath("/v1/resource_groups", request.query, page + 1);
        }
        return zt::testing::FakeResponse{200, reply.dump()};
      });
}

void RouteQuotaDefinitions(zt::testing::FakePlatform& platform,
                           const std::vector<std::pair<std::string, std::string>>& id_names) {
  // The reply is built once, at registration, and holds every definition in a single page with no
  // next link.
  nlohmann::ordered_json reply{{"resources", nlohmann::ordered_json::array()}};
  for (const auto& [id, name] : id_names) {
    reply["resources"].push_back({{"_id", id},
                                  {"_rev", "1"},
                                  {"name", name},
                                  {"type", "paid"},
                                  {"number_of_apps", 100},
                                  {"instance_memory", "2G"}});
  }
  platform.RouteForHost("resource-manager.zt.localhost", "GET", "/v1/quota_definitions",
                        zt::testing::FakeResponse{200, reply.dump()});
}

void RouteLoginPrompts(zt::testing::FakePlatform& platform, const std::string& host,
                       const std::vector<std::pair<std::string, std::vector<std::string>>>& prompts,
                       const std::string& uaa_link) {
  nlohmann::ordered_json reply{{"prompts", nlohmann::ordered_json::object()},
                               {"links", {{"login", "https://" + host}}}};
  // Each prompt becomes an array under its key: key "username" with texts "text" and "Email" gives
  // "username":["text","Email"]. A repeated key replaces the earlier one.
  for (const auto& [key, texts] : prompts) reply["prompts"][key] = texts;
  if (!uaa_link.empty()) reply["links"]["uaa"] = uaa_link;
  platform.RouteForHost(host, "GET", "/login", zt::testing::FakeResponse{200, reply.dump()});
}

// The document is turned into text at registration, so later changes to the caller's object do not
// reach the served reply.
void RouteIAMDiscovery(zt::testing::FakePlatform& platform, const std::string& host,
                       const nlohmann::ordered_json& document) {
  platform.RouteForHost(host, "GET", "/identity/.well-known/openid-configuration",
                        zt::testing::FakeResponse{200, document.dump()});
}

}  // namespace zt::api::testing
