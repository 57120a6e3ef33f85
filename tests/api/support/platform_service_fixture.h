// Routes of the fake platform for the platform services: the controller's and the proxy's
// information, the proxy's regions, and listings served page by page in each of the three
// page layouts. For tests of the clients and of the commands that use them.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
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
void RoutePagedListing(zt::testing::FakePlatform& platform, PageLayout layout,
                       const std::string& path, std::vector<std::string> items,
                       std::size_t page_size, const std::string& base_url = "");

// GET /v2/info of the controller at `host` (the API endpoint's host).
void RouteCCInfo(zt::testing::FakePlatform& platform, const std::string& host,
                 const std::string& info_json);

// GET /v2/info of the proxy at `host`.
void RouteKVRPInfo(zt::testing::FakePlatform& platform, const std::string& host,
                   const std::string& region, const std::string& console_endpoint,
                   const std::string& iam_endpoint);

// GET /v2/regions of the proxy at `host`: one public region per name, its ID "qelt:rk:<name>".
void RouteRegions(zt::testing::FakePlatform& platform, const std::string& host,
                  const std::vector<std::string>& names);

// `path` with the raw query of a page request, its "page" key set to `page`.
std::string NextPagePath(const std::string& path, const std::string& raw_query, std::size_t page);

// A Cloud Foundry resource: {"metadata":{"guid":...},"entity":<entity>}.
std::string CFResource(const std::string& guid, const nlohmann::ordered_json& entity);
std::string OrgResource(const std::string& guid, const std::string& name,
                        const std::string& region);
std::string SpaceResource(const std::string& guid, const std::string& name);
std::string QuotaResource(const std::string& guid, const std::string& name);
std::string DomainResource(const std::string& guid, const std::string& name,
                           const std::string& owning_org = "");

// Serves `resources` (JSON texts of CFResource form) under GET `path` at `host` (any host
// when empty) as the controller and the proxy do: "resources" and "next_url", `page_size`
// per page, the page chosen by the query key "page". A "q" of "name:<name>" keeps the
// resources of that entity name; a "region" other than "all" keeps those whose entity has
// no region or that region. The next page's link repeats the query.
void RouteCFListing(zt::testing::FakePlatform& platform, const std::string& host,
                    const std::string& path, std::vector<std::string> resources,
                    std::size_t page_size = 50);

// GET /v2/spaces/<space GUID>/summary of the controller at `host`.
void RouteSpaceSummary(zt::testing::FakePlatform& platform, const std::string& host,
                       const std::string& space_guid, const std::string& summary_json);

// A v1 account: its "guid" as given (a JSON number or string text), its origin and the
// linked accounts as (id, origin) pairs.
std::string V1AccountResource(const nlohmann::ordered_json& guid, const std::string& name,
                              const std::string& origin,
                              const std::vector<std::pair<std::string, std::string>>& linked = {});

// A v2 account with its owner and its organisations as (GUID, region) pairs.
std::string V2AccountResource(const std::string& guid, const std::string& name,
                              const std::string& owner,
                              const std::vector<std::pair<std::string, std::string>>& orgs = {});

// A user of an account: its membership ID, e-mail and linkages as (origin, id) pairs.
std::string AccountUserResource(
    const std::string& membership_id, const std::string& email,
    const std::vector<std::pair<std::string, std::string>>& linkages = {});

// A resource group of an account, optionally its default one.
std::string ResourceGroupJson(const std::string& id, const std::string& name,
                              const std::string& account_id, bool is_default = false);

// GET /v1/resource_groups of the resource manager ("resource-manager" host), "resources"
// and "next_url" by pages of `page_size` (the page in the key "page"), keeping the groups
// of the asked "account_id" and, with "default" "true", only the default ones.
void RouteResourceGroups(zt::testing::FakePlatform& platform, std::vector<std::string> groups,
                         std::size_t page_size = 50);

// GET /v1/quota_definitions of the resource manager: one reply with every definition.
void RouteQuotaDefinitions(zt::testing::FakePlatform& platform,
                           const std::vector<std::pair<std::string, std::string>>& id_names);

// GET /login of the authorization server at `host`: the prompts (key to its texts) and,
// when not empty, the "uaa" link.
void RouteLoginPrompts(zt::testing::FakePlatform& platform, const std::string& host,
                       const std::vector<std::pair<std::string, std::vector<std::string>>>& prompts,
                       const std::string& uaa_link);

// GET /identity/.well-known/openid-configuration of the identity service at `host`: the
// document as given (its "token_endpoint" and any passcode key).
void RouteIAMDiscovery(zt::testing::FakePlatform& platform, const std::string& host,
                       const nlohmann::ordered_json& document);

}  // namespace zt::api::testing
