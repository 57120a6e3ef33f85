// The page layouts of the platform's listings and the records on their pages, over any
// page body: a page that reads has as many items as its list has elements, the identity
// service's next link is the fetched URL with "pagetoken" set to the page's token, the
// catalog's next link is its "next" text or a tail of it; records convert to models.
#include <nlohmann/json.hpp>

#include "api/clients/pagination.h"
#include "api/models/cc_info.h"
#include "api/models/region.h"
#include "api/resources/organizations.h"
#include "api/resources/users.h"
#include "fuzz_target.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace paging_target {

using namespace zt;
using namespace zt::api;

namespace {

// A page is its first JSON value, whatever follows it.
zt::Result<nlohmann::ordered_json> FirstValue(std::string_view body) {
  return toolkit::ParseJson(body, toolkit::JsonParseOptions{.first_value_only = true});
}

// The number of elements under `key` of the page's object, or -1.
long ListSize(std::string_view body, const char* key) {
  auto tree = FirstValue(body);
  if (!tree || !tree->is_object()) return -1;
  // Keys match as the record reader matches them: exactly, else without regard to case.
  const nlohmann::ordered_json* found = toolkit::JsonReader(*tree).Find(key);
  if (found == nullptr) return -1;
  if (found->is_null()) return 0;
  return found->is_array() ? static_cast<long>(found->size()) : -1;
}

std::string TextAt(std::string_view body, const char* key) {
  auto tree = FirstValue(body);
  if (!tree || !tree->is_object()) return "";
  const nlohmann::ordered_json* found = toolkit::JsonReader(*tree).Find(key);
  return found != nullptr && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

ZT_FUZZ_TARGET(paging) {
  const std::string url = "/v1/serviceids?boundTo=crn%3Av1&pagesize=20";

  auto orgs = clients::NewCCPaginatedResources<resources::OrgResource>()->Resources(data, url);
  if (orgs) {
    ZT_FUZZ_CHECK(static_cast<long>(orgs->items.size()) == ListSize(data, "resources"));
    for (const auto& org : orgs->items) (void)org.ToModel();
  }

  auto users = clients::NewIAMPaginatedResources<resources::UserResource>()->Resources(data, url);
  if (users) {
    ZT_FUZZ_CHECK(static_cast<long>(users->items.size()) == ListSize(data, "items"));
    for (const auto& user : users->items) (void)user.ToFields();
    std::string token = TextAt(data, "nextPageToken");
    if (!token.empty()) {
      auto next = toolkit::ParseUrl(users->next_url);
      ZT_FUZZ_CHECK_MSG(next.has_value(), users->next_url);
      if (next) {
        auto query = toolkit::ParseQuery(next->raw_query);
        ZT_FUZZ_CHECK(query.has_value() && query->count("pagetoken") == 1 &&
                      query->at("pagetoken") == std::vector<std::string>{token});
        ZT_FUZZ_CHECK(query.has_value() && query->count("boundTo") == 1);
      }
    } else {
      ZT_FUZZ_CHECK(users->next_url.empty());
    }
  }

  const std::string base = "https://catalog.zantrel.test";
  auto entries =
      clients::NewResourceCatalogPaginatedResources<resources::Metadata>(base)->Resources(
          data, "/api/v1");
  if (entries) {
    std::string next = TextAt(data, "next");
    ZT_FUZZ_CHECK(next.size() >= entries->next_url.size());
    ZT_FUZZ_CHECK(next.compare(next.size() - entries->next_url.size(), std::string::npos,
                               entries->next_url) == 0);
  }

  api::models::CCInfo info;
  (void)toolkit::DecodeJson(data, &info);
  std::vector<api::models::Region> regions;
  (void)toolkit::DecodeJson(data, &regions);
}

}  // namespace paging_target
