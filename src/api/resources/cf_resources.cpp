// JSON forms and model conversions of the typed Cloud Foundry resources.
#include "api/resources/domains.h"
#include "api/resources/organizations.h"
#include "api/resources/quotas.h"
#include "api/resources/spaces.h"
#include "api/resources/users.h"
#include "toolkit/json_record.h"

namespace zt::api::resources {
namespace {

// Every limit given as number text falls back to -1.
constexpr std::int64_t kUnsetLimit = -1;

}  // namespace

void DescribeJson(toolkit::JsonFields& fields, SpaceEntity& entity) {
  fields.Field("name", &entity.Name)
      .Field("organization_guid", &entity.OrgGuid)
      .Field("space_quota_definition_guid", &entity.SpaceQuotaGuid)
      .Field("allow_ssh", &entity.AllowSSH);
}

void DescribeJson(toolkit::JsonFields& fields, SpaceResource& resource) {
  DescribeJson(fields, static_cast<Resource&>(resource));
  fields.Field("entity", &resource.entity);
}

models::SpaceFields SpaceResource::ToFields() const {
  models::SpaceFields fields;
  fields.Guid = metadata.Guid;
  fields.Name = entity.Name;
  fields.OrgGuid = entity.OrgGuid;
  fields.SpaceQuotaGuid = entity.SpaceQuotaGuid;
  fields.AllowSsh = entity.AllowSSH;
  return fields;
}

void DescribeJson(toolkit::JsonFields& fields, QuotaEntity& entity) {
  fields.Field("name", &entity.Name)
      .Field("non_basic_services_allowed", &entity.NonBasicServicesAllowed)
      .Field("total_services", &entity.ServicesLimit)
      .Field("total_routes", &entity.RoutesLimit)
      .Field("memory_limit", &entity.MemoryLimitInMB)
      .Field("instance_memory_limit", &entity.InstanceMemoryLimitInMB)
      .Field("trial_db_allowed", &entity.TrialDBAllowed)
      .Field("app_instance_limit", &entity.AppInstanceLimit)
      .Field("total_private_domains", &entity.PrivateDomainsLimit)
      .Field("app_task_limit", &entity.AppTaskLimit);
}

void DescribeJson(toolkit::JsonFields& fields, QuotaResource& resource) {
  DescribeJson(fields, static_cast<Resource&>(resource));
  fields.Field("entity", &resource.entity);
}

models::QuotaFields QuotaResource::ToFields() const {
  models::QuotaFields fields;
  fields.Guid = metadata.Guid;
  fields.Name = entity.Name;
  fields.NonBasicServicesAllowed = entity.NonBasicServicesAllowed;
  fields.ServicesLimit = entity.ServicesLimit;
  fields.RoutesLimit = entity.RoutesLimit;
  fields.MemoryLimitInMB = entity.MemoryLimitInMB;
  fields.InstanceMemoryLimitInMB = entity.InstanceMemoryLimitInMB;
  fields.TrialDBAllowed = entity.TrialDBAllowed;
  fields.AppInstanceLimit = NumberToInt(entity.AppInstanceLimit.text, kUnsetLimit);
  fields.PrivateDomainsLimit = NumberToInt(entity.PrivateDomainsLimit.text, kUnsetLimit);
  fields.AppTaskLimit = NumberToInt(entity.AppTaskLimit.text, kUnsetLimit);
  return fields;
}

void DescribeJson(toolkit::JsonFields& fields, SpaceQuotaEntity& entity) {
  fields.Field("name", &entity.Name)
      .Field("memory_limit", &entity.MemoryLimitInMB)
      .Field("instance_memory_limit", &entity.InstanceMemoryLimitInMB)
      .Field("total_routes", &entity.RoutesLimit)
      .Field("total_services", &entity.ServicesLimit)
      .Field("non_basic_services_allowed", &entity.NonBasicServicesAllowed)
      .Field("app_instance_limit", &entity.AppInstanceLimit)
      .Field("organization_guid", &entity.OrgGuid);
}

void DescribeJson(toolkit::JsonFields& fields, SpaceQuotaResource& resource) {
  DescribeJson(fields, static_cast<Resource&>(resource));
  fields.Field("entity", &resource.entity);
}

models::SpaceQuotaFields SpaceQuotaResource::ToFields() const {
  models::SpaceQuotaFields fields;
  fields.Guid = metadata.Guid;
  fields.Name = entity.Name;
  fields.MemoryLimitInMB = entity.MemoryLimitInMB;
  fields.InstanceMemoryLimitInMB = entity.InstanceMemoryLimitInMB;
  fields.RoutesLimit = entity.RoutesLimit;
  fields.ServicesLimit = entity.ServicesLimit;
  fields.NonBasicServicesAllowed = entity.NonBasicServicesAllowed;
  fields.AppInstanceLimit = NumberToInt(entity.AppInstanceLimit.text, kUnsetLimit);
  fields.OrgGuid = entity.OrgGuid;
  return fields;
}

void DescribeJson(toolkit::JsonFields& fields, DomainEntity& entity) {
  fields.Field("name", &entity.Name)
      .Field("owning_organization_guid", &entity.OwningOrganizationGuid)
      .Field("shared_organizations_url", &entity.SharedOrganizationsUrl)
      .Field("router_group_guid", &entity.RouterGroupGuid)
      .Field("router_group_type", &entity.RouterGroupType);
}

void DescribeJson(toolkit::JsonFields& fields, DomainResource& resource) {
  DescribeJson(fields, static_cast<Resource&>(resource));
  fields.Field("entity", &resource.entity);
}

models::DomainFields DomainResource::ToFields() const {
  models::DomainFields fields;
  fields.Guid = metadata.Guid;
  fields.Name = entity.Name;
  fields.OwningOrganizationGuid = entity.OwningOrganizationGuid;
  fields.RouterGroupGuid = entity.RouterGroupGuid;
  fields.RouterGroupType = entity.RouterGroupType;
  fields.Shared = entity.OwningOrganizationGuid.empty() && entity.SharedOrganizationsUrl.empty();
  return fields;
}

void DescribeJson(toolkit::JsonFields& fields, UserEntity& entity) {
  fields.Field("name", &entity.Name)
      .Field("admin", &entity.IsAdmin)
      .Field("active", &entity.IsActive)
      .Field("username", &entity.Username);
}

void DescribeJson(toolkit::JsonFields& fields, UserResource& resource) {
  DescribeJson(fields, static_cast<Resource&>(resource));
  fields.Field("entity", &resource.entity);
}

models::UserFields UserResource::ToFields() const {
  models::UserFields fields;
  fields.Guid = metadata.Guid;
  fields.Name = entity.Name;
  fields.Username = entity.Username;
  fields.IsAdmin = entity.IsAdmin;
  fields.IsActive = entity.IsActive;
  return fields;
}

void DescribeJson(toolkit::JsonFields& fields, OrgEntity& entity) {
  fields.Field("name", &entity.Name)
      .Field("region", &entity.Region)
      .Field("billing_enabled", &entity.BillingEnabled)
      .Field("quota_definition_guid", &entity.QuotaGUID)
      .Field("quota_definition", &entity.Quota)
      .Field("spaces", &entity.Spaces)
      .Field("domains", &entity.Domains)
      .Field("space_quota_definitions", &entity.SpaceQuotas)
      .Field("status", &entity.Status);
}

void DescribeJson(toolkit::JsonFields& fields, OrgResource& resource) {
  DescribeJson(fields, static_cast<Resource&>(resource));
  fields.Field("entity", &resource.entity);
}

models::OrganizationFields OrgResource::ToFields() const {
  models::OrganizationFields fields;
  fields.Guid = metadata.Guid;
  fields.Name = entity.Name;
  fields.Region = entity.Region;
  fields.BillingEnabled = entity.BillingEnabled;
  fields.Status = entity.Status;
  fields.QuotaGUID = entity.QuotaGUID;
  return fields;
}

models::Organization OrgResource::ToModel() const {
  models::Organization org;
  static_cast<models::OrganizationFields&>(org) = ToFields();
  org.Quota = entity.Quota.ToFields();
  for (const SpaceResource& space : entity.Spaces) org.Spaces.push_back(space.ToFields());
  for (const SpaceQuotaResource& quota : entity.SpaceQuotas) {
    org.SpaceQuotas.push_back(quota.ToFields());
  }
  for (const DomainResource& domain : entity.Domains) org.Domains.push_back(domain.ToFields());
  return org;
}

}  // namespace zt::api::resources
