// Organisation and space quotas. Limits the service leaves unset or writes in a form that
// is no whole number read as -1.
#pragma once

#include <cstdint>
#include <string>

namespace zt::api::models {

struct QuotaFields {
  std::string Guid;
  std::string Name;
  bool NonBasicServicesAllowed = false;
  std::int64_t ServicesLimit = 0;
  std::int64_t RoutesLimit = 0;
  std::int64_t MemoryLimitInMB = 0;
  std::int64_t InstanceMemoryLimitInMB = 0;
  bool TrialDBAllowed = false;
  std::int64_t AppInstanceLimit = 0;
  std::int64_t PrivateDomainsLimit = 0;
  std::int64_t AppTaskLimit = 0;
  bool operator==(const QuotaFields&) const = default;
};

struct SpaceQuotaFields {
  std::string Guid;
  std::string Name;
  std::int64_t MemoryLimitInMB = 0;
  std::int64_t InstanceMemoryLimitInMB = 0;
  std::int64_t RoutesLimit = 0;
  std::int64_t ServicesLimit = 0;
  bool NonBasicServicesAllowed = false;
  std::int64_t AppInstanceLimit = 0;
  std::string OrgGuid;
  bool operator==(const SpaceQuotaFields&) const = default;
};

}  // namespace zt::api::models
