// Identity-service records and routes of the fake platform: API keys, service IDs and role
// lists, the listings paged by token as the service pages them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace zt::api::testing {

std::string APIKeyJson(const std::string& uuid, const std::string& name,
                       const std::string& bound_to = "self", const std::string& description = "",
                       const std::string& api_key = "");

std::string ServiceIDCRN(const std::string& uuid);

std::string ServiceIDJson(const std::string& uuid, const std::string& name,
                          const std::string& description = "");

// `items` in pages of `per_page` under `path` (any bound-to value); page N+1 is asked for
// with "pagetoken=tN".
void RouteIAMPages(zt::testing::FakePlatform& platform, const std::string& host,
                   const std::string& path, std::vector<std::string> items, size_t per_page);

}  // namespace zt::api::testing
