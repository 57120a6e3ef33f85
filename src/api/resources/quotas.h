#pragma once

#include <cstdint>
#include <string>

#include "api/resources/resource.h"
#include "api/models/quota.h"

namespace zt::api::resources {

struct QuotaEntity {
  std::string Name;                          // "name"
  bool NonBasicServicesAllowed = false;      // "non_basic_services_allowed"
  std::int64_t ServicesLimit = 0;            // "total_services"
  std::int64_t RoutesLimit = 0;              // "total_routes"
  std::int64_t MemoryLimitInMB = 0;          // "memory_limit"
  std::int64_t InstanceMemoryLimitInMB = 0;  // "instance_memory_limit"
  bool TrialDBAllowed = false;               // "trial_db_allowed"
  NumberText AppInstanceLimit;               // "app_instance_limit"
  NumberText PrivateDomainsLimit;            // "total_private_domains"
  NumberText AppTaskLimit;                   // "app_task_limit"
};

struct QuotaResource : Resource {
  QuotaEntity entity;
  models::QuotaFields ToFields() const;
};

struct SpaceQuotaEntity {
  std::string Name;                          // "name"
  std::int64_t MemoryLimitInMB = 0;          // "memory_limit"
  std::int64_t InstanceMemoryLimitInMB = 0;  // "instance_memory_limit"
  std::int64_t RoutesLimit = 0;              // "total_routes"
  std::int64_t ServicesLimit = 0;            // "total_services"
  bool NonBasicServicesAllowed = false;      // "non_basic_services_allowed"
  NumberText AppInstanceLimit;               // "app_instance_limit"
  std::string OrgGuid;                       // "organization_guid"
};

struct SpaceQuotaResource : Resource {
  SpaceQuotaEntity entity;
  models::SpaceQuotaFields ToFields() const;
};

void DescribeJson(toolkit::JsonFields& fields, QuotaEntity& entity);
void DescribeJson(toolkit::JsonFields& fields, QuotaResource& resource);
void DescribeJson(toolkit::JsonFields& fields, SpaceQuotaEntity& entity);
void DescribeJson(toolkit::JsonFields& fields, SpaceQuotaResource& resource);

}  // namespace zt::api::resources
