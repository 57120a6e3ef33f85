// JSON forms and model conversions of the typed Cloud Foundry resources: one table of
// entity keys per record, read straight into the model's members.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "api/resources/domains.h"
#include "api/resources/member_codec.h"
#include "api/resources/organizations.h"
#include "api/resources/quotas.h"
#include "api/resources/spaces.h"
#include "api/resources/users.h"
#include "toolkit/json_record.h"

namespace zt::api::resources {
namespace {

// The tables need only the address of this codec, and that is a constant even though the codec is
// defined in resource.cpp, so they can be constexpr. A row with kLimit must point at an
// std::int64_t member, since the codec casts to that type.
constexpr const FieldCodec* kLimit = &kLimitCodec;

// The offsets count from the start of SpaceResource, not from its fields member, so this table
// fits only a pointer to the whole record. The codecs cast the address they are given without a
// check: a row's codec must match the type of its member, or a read would write the wrong type
// into the record. The GUID has no row; WithGuid adds it.
constexpr TableField kSpaceTable[] = {
    {"name", offsetof(SpaceResource, fields.Name), kText},
    {"organization_guid", offsetof(SpaceResource, fields.OrgGuid), kText},
    {"space_quota_definition_guid", offsetof(SpaceResource, fields.SpaceQuotaGuid), kText},
    {"allow_ssh", offsetof(SpaceResource, fields.AllowSsh), kBool},
};

// The last three rows take kLimit, so 5 and "5" both give 5, while 2.5 gives -1, the same value
// the constructor sets for a missing key. A new limit of this kind needs both the row here and its
// -1 in the QuotaResource constructor.
constexpr TableField kQuotaTable[] = {
    {"name", offsetof(QuotaResource, fields.Name), kText},
    {"non_basic_services_allowed", offsetof(QuotaResource, fields.NonBasicServicesAllowed), kBool},
    {"total_services", offsetof(QuotaResource, fields.ServicesLimit), kInt},
    {"total_routes", offsetof(QuotaResource, fields.RoutesLimit), kInt},
    {"memory_limit", offsetof(QuotaResource, fields.MemoryLimitInMB), kInt},
    {"instance_memory_limit", offsetof(QuotaResource, fields.InstanceMemoryLimitInMB), kInt},
    {"trial_db_allowed", offsetof(QuotaResource, fields.TrialDBAllowed), kBool},
    {"app_instance_limit", offsetof(QuotaResource, fields.AppInstanceLimit), kLimit},
    {"total_private_domains", offsetof(QuotaResource, fields.PrivateDomainsLimit), kLimit},
    {"app_task_limit", offsetof(QuotaResource, fields.AppTaskLimit), kLimit},
};

// Only app_instance_limit takes kLimit here, in step with the one member that the
// SpaceQuotaResource constructor sets to -1.
constexpr TableField kSpaceQuotaTable[] = {
    {"name", offsetof(SpaceQuotaResource, fields.Name), kText},
    {"memory_limit", offsetof(SpaceQuotaResource, fields.MemoryLimitInMB), kInt},
    {"instance_memory_limit", offsetof(SpaceQuotaResource, fields.InstanceMemoryLimitInMB), kInt},
    {"total_routes", offsetof(SpaceQuotaResource, fields.RoutesLimit), kInt},
    {"total_services", offsetof(SpaceQuotaResource, fields.ServicesLimit), kInt},
    {"non_basic_services_allowed", offsetof(SpaceQuotaResource, fields.NonBasicServicesAllowed),
     kBool},
    {"app_instance_limit", offsetof(SpaceQuotaResource, fields.AppInstanceLimit), kLimit},
    {"organization_guid", offsetof(SpaceQuotaResource, fields.OrgGuid), kText},
};

// Shared has no row because no key is read for it: DomainResource::ToFields works it out from the
// organization GUID and the organizations URL, so losing either row could make an owned domain
// look shared.
constexpr TableField kDomainTable[] = {
    {"name", offsetof(DomainResource, fields.Name), kText},
    {"owning_organization_guid", offsetof(DomainResource, fields.OwningOrganizationGuid), kText},
    {"shared_organizations_url", offsetof(DomainResource, SharedOrganizationsUrl), kText},
    {"router_group_guid", offsetof(DomainResource, fields.RouterGroupGuid), kText},
    {"router_group_type", offsetof(DomainResource, fields.RouterGroupType), kText},
};

// "name" and "username" go to separate members, and neither stands in for the other when one is
// missing.
constexpr TableField kUserTable[] = {
    {"name", offsetof(UserResource, fields.Name), kText},
    {"admin", offsetof(UserResource, fields.IsAdmin), kBool},
    {"active", offsetof(UserResource, fields.IsActive), kBool},
    {"username", offsetof(UserResource, fields.Username), kText},
};

// The inline relations are whole records: kMemberCodec reads each through its own DescribeJson,
// with its own metadata and entity. "quota_definition_guid" and "quota_definition" are read
// independently, so the GUID can be present without the inline record.
constexpr TableField kOrgTable[] = {
    {"name", offsetof(OrgResource, fields.Name), kText},
    {"region", offsetof(OrgResource, fields.Region), kText},
    {"billing_enabled", offsetof(OrgResource, fields.BillingEnabled), kBool},
    {"quota_definition_guid", offsetof(OrgResource, fields.QuotaGUID), kText},
    {"quota_definition", offsetof(OrgResource, Quota), &kMemberCodec<QuotaResource>},
    {"spaces", offsetof(OrgResource, Spaces), &kMemberCodec<std::vector<SpaceResource>>},
    {"domains", offsetof(OrgResource, Domains), &kMemberCodec<std::vector<DomainResource>>},
    {"space_quota_definitions", offsetof(OrgResource, SpaceQuotas),
     &kMemberCodec<std::vector<SpaceQuotaResource>>},
    {"status", offsetof(OrgResource, fields.Status), kText},
};

// The model with its GUID, which the reply keeps in the metadata.
template <class Fields>
Fields WithGuid(Fields fields, const Metadata& metadata) {
  // The fields come in by value, so the record keeps its own unchanged and can be converted again
  // with the same result. Code that needs the GUID must go through ToFields, because fields itself
  // does not receive it from the metadata.
  fields.Guid = metadata.Guid;
  return fields;
}

}  // namespace

void DescribeJson(toolkit::JsonFields& fields, SpaceResource& resource) {
  fields.Field("metadata", &resource.metadata);
  DescribeByTable(fields, "entity", kSpaceTable, &resource);
}

api::models::SpaceFields SpaceResource::ToFields() const { return WithGuid(fields, metadata); }

// A key missing from the entity leaves its member alone, which is how the -1 limits of the
// constructor survive. Reading a second reply into the same record would therefore keep old
// values; use a new record for each.
void DescribeJson(toolkit::JsonFields& fields, QuotaResource& resource) {
  fields.Field("metadata", &resource.metadata);
  DescribeByTable(fields, "entity", kQuotaTable, &resource);
}

api::models::QuotaFields QuotaResource::ToFields() const { return WithGuid(fields, metadata); }

void DescribeJson(toolkit::JsonFields& fields, SpaceQuotaResource& resource) {
  fields.Field("metadata", &resource.metadata);
  DescribeByTable(fields, "entity", kSpaceQuotaTable, &resource);
}

api::models::SpaceQuotaFields SpaceQuotaResource::ToFields() const {
  return WithGuid(fields, metadata);
}

void DescribeJson(toolkit::JsonFields& fields, DomainResource& resource) {
  fields.Field("metadata", &resource.metadata);
  DescribeByTable(fields, "entity", kDomainTable, &resource);
}

api::models::DomainFields DomainResource::ToFields() const {
  api::models::DomainFields out = WithGuid(fields, metadata);
  // Both must be empty: a domain with an owning organization is private to it, and one with an
  // organizations URL is not shared by all either. Only a domain with neither, such as one with
  // just a name, comes out as Shared.
  out.Shared = fields.OwningOrganizationGuid.empty() && SharedOrganizationsUrl.empty();
  return out;
}

void DescribeJson(toolkit::JsonFields& fields, UserResource& resource) {
  fields.Field("metadata", &resource.metadata);
  DescribeByTable(fields, "entity", kUserTable, &resource);
}

api::models::UserFields UserResource::ToFields() const { return WithGuid(fields, metadata); }

void DescribeJson(toolkit::JsonFields& fields, OrgResource& resource) {
  fields.Field("metadata", &resource.metadata);
  DescribeByTable(fields, "entity", kOrgTable, &resource);
}

api::models::OrganizationFields OrgResource::ToFields() const { return WithGuid(fields, metadata); }

api::models::Organization OrgResource::ToModel() const {
  api::models::Organization org;
  // The cast picks the base part of the model, so this assignment sets the plain fields and the
  // GUID and leaves the relations to the lines below.
  static_cast<api::models::OrganizationFields&>(org) = ToFields();
  // Without an inline quota this still converts the default record, giving an empty GUID and -1
  // for its three kLimit members. QuotaGUID in the plain fields is not touched by it.
  org.Quota = Quota.ToFields();
  // Each related record goes through its own ToFields, so it gets the GUID of its own metadata,
  // and domains get Shared as well. The order of the reply is kept, and a missing list gives an
  // empty one.
  for (const SpaceResource& space : Spaces) org.Spaces.push_back(space.ToFields());
  for (const SpaceQuotaResource& quota : SpaceQuotas) org.SpaceQuotas.push_back(quota.ToFields());
  for (const DomainResource& domain : Domains) org.Domains.push_back(domain.ToFields());
  return org;
}

}  // namespace zt::api::resources
