/*
 * Describes API keys and service IDs once, as tables of keys and member offsets, and uses those
 * tables for two JSON shapes. The nested shape, with "metadata" and "entity", is read through the
 * resource records; the flat shape is handled by the overloads for the models themselves. Both
 * work because the offsets count from the model, so either side passes a pointer to the model and
 * not to the record around it. The order of the rows is the order of the keys in what is written.
 */
#include "api/resources/identity.h"

#include <cstddef>
#include <span>

#include "api/resources/member_codec.h"
#include "toolkit/json_record.h"

namespace zt::api::resources {
namespace {

using api::models::APIKey;
using api::models::ServiceID;

// Each half in the order of the flat form.
constexpr TableField kAPIKeyMetadata[] = {
    {"uuid", offsetof(APIKey, UUID), kText},
    {"version", offsetof(APIKey, Version), kText},
    {"crn", offsetof(APIKey, Crn), kText},
    {"createdAt", offsetof(APIKey, CreatedAt), kText},
    {"modifiedAt", offsetof(APIKey, ModifiedAt), kText},
};

// These rows follow the metadata rows in the flat form, so a row added here also appears there,
// after "modifiedAt".
constexpr TableField kAPIKeyEntity[] = {
    {"name", offsetof(APIKey, Name), kText},
    {"description", offsetof(APIKey, Description), kText},
    {"format", offsetof(APIKey, Format), kText},
    {"boundTo", offsetof(APIKey, BoundTo), kText},
    {"apiKey", offsetof(APIKey, APIKey), kText},
    {"apiKeyId", offsetof(APIKey, APIKeyId), kText},
    {"apiKeySecret", offsetof(APIKey, APIKeySecret), kText},
};

// The flat form of a service ID has the entity between its identity and its times.
constexpr std::size_t kServiceIDIdentityFields = 4;
// The first four rows, "uuid" to "version", must stay together at the top: the flat form is split
// after kServiceIDIdentityFields rows. A new identity row needs that count raised, or "version"
// would move behind the entity.
constexpr TableField kServiceIDMetadata[] = {
    {"uuid", offsetof(ServiceID, UUID), kText},
    {"iam_id", offsetof(ServiceID, IAMID), kText},
    {"crn", offsetof(ServiceID, CRN), kText},
    {"version", offsetof(ServiceID, Version), kText},
    {"createdAt", offsetof(ServiceID, CreatedAt), kText},
    {"modifiedAt", offsetof(ServiceID, ModifiedAt), kText},
};

constexpr TableField kServiceIDEntity[] = {
    {"boundTo", offsetof(ServiceID, BoundTo), kText},
    {"name", offsetof(ServiceID, Name), kText},
    {"description", offsetof(ServiceID, Description), kText},
};

}  // namespace

void DescribeJson(toolkit::JsonFields& fields, APIKeyResource& resource) {
  DescribeByTable(fields, "metadata", kAPIKeyMetadata, &resource.fields);
  DescribeByTable(fields, "entity", kAPIKeyEntity, &resource.fields);
}

void DescribeJson(toolkit::JsonFields& fields, ServiceIDResource& resource) {
  DescribeByTable(fields, "metadata", kServiceIDMetadata, &resource.fields);
  DescribeByTable(fields, "entity", kServiceIDEntity, &resource.fields);
}

}  // namespace zt::api::resources

namespace zt::api::models {

// It stands in the namespace of the model so that argument-dependent lookup finds it for an
// APIKey.
void DescribeJson(toolkit::JsonFields& fields, APIKey& key) {
  api::resources::DescribeFlatByTables(
      fields, {api::resources::kAPIKeyMetadata, api::resources::kAPIKeyEntity}, &key);
}

void DescribeJson(toolkit::JsonFields& fields, ServiceID& id) {
  // A span is needed to cut the table in two. The flat keys then run uuid, iam_id, crn, version,
  // then boundTo, name, description, then createdAt, modifiedAt.
  const std::span<const api::resources::TableField> metadata = api::resources::kServiceIDMetadata;
  api::resources::DescribeFlatByTables(
      fields,
      {metadata.first(api::resources::kServiceIDIdentityFields), api::resources::kServiceIDEntity,
       metadata.subspan(api::resources::kServiceIDIdentityFields)},
      &id);
}

}  // namespace zt::api::models
