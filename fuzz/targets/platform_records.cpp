// Replies of account management, the resource manager, the login server and identity
// discovery, over any body: an account or resource-group page that reads has as many items
// as its list, every record converts; a login reply's prompts are the ones with a question;
// a resource group written and read back is the same group.
#include <nlohmann/json.hpp>

#include "api/clients/pagination.h"
#include "api/models/app_summary.h"
#include "api/models/login.h"
#include "api/models/resource_group.h"
#include "api/repositories/login_repository.h"
#include "api/resources/accounts.h"
#include "fuzz_target.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"

namespace platform_records_target {

using namespace zt;
using namespace zt::api;
using namespace zt::api::repositories;

namespace {

// The number of elements under "resources" (matched as records match their keys, letter
// case aside), or -1.
long ResourcesSize(std::string_view body) {
  // Read as the pages are: the first JSON value, whatever follows it.
  auto tree = toolkit::ParseJson(body, toolkit::JsonParseOptions{.first_value_only = true});
  if (!tree || !tree->is_object()) return -1;
  toolkit::JsonReader reader(*tree);
  const nlohmann::ordered_json* found = reader.Find("resources");
  if (found == nullptr) return -1;
  if (found->is_null()) return 0;
  return found->is_array() ? static_cast<long>(found->size()) : -1;
}

template <class T>
void CheckPage(std::string_view body) {
  auto page = clients::NewAccountPaginatedResources<T>()->Resources(body, "/v1/accounts");
  if (!page) return;
  ZT_FUZZ_CHECK(static_cast<long>(page->items.size()) == ResourcesSize(body));
  for (const T& item : page->items) (void)item.ToModel();
}

}  // namespace

ZT_FUZZ_TARGET(platform_records) {
  CheckPage<resources::V1AccountResource>(data);
  CheckPage<resources::V2AccountResource>(data);
  CheckPage<resources::V1AccountUserResource>(data);

  auto groups = clients::NewRCPaginatedResources<api::models::ResourceGroup>()->Resources(data, "");
  if (groups) {
    ZT_FUZZ_CHECK(static_cast<long>(groups->items.size()) == ResourcesSize(data));
    for (const api::models::ResourceGroup& group : groups->items) {
      (void)group.LinkedOrgIDs();
      auto text = toolkit::EncodeJson(group);
      ZT_FUZZ_CHECK(text.has_value());
      api::models::ResourceGroup back;
      ZT_FUZZ_CHECK_MSG(toolkit::DecodeJson(*text, &back).has_value() && back == group, *text);
    }
  }

  LoginResource login;
  if (toolkit::DecodeJson(data, &login)) {
    auto prompts = login.parsePrompts();
    for (const auto& [key, prompt] : prompts) {
      auto texts = login.Prompts.find(key);
      ZT_FUZZ_CHECK(texts != login.Prompts.end() && texts->second.size() >= 2 &&
                    texts->second[1] == prompt.DisplayName);
    }
  }

  api::models::IAMInfo info;
  (void)toolkit::DecodeJson(data, &info);
  std::vector<api::models::QuotaDefinition> quotas;
  (void)toolkit::DecodeJson(data, &quotas);
  std::vector<api::models::ApplicationSummary> apps;
  (void)toolkit::DecodeJson(data, &apps);
}

}  // namespace platform_records_target
