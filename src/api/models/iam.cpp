#include "api/models/iam.h"

#include "toolkit/json_record.h"

namespace zt::models {

namespace {
constexpr auto kOmit = toolkit::JsonEmpty::kOmit;
}

void DescribeJson(toolkit::JsonFields& fields, APIKey& key) {
  fields.Field("uuid", &key.UUID, kOmit)
      .Field("version", &key.Version, kOmit)
      .Field("crn", &key.Crn, kOmit)
      .Field("createdAt", &key.CreatedAt, kOmit)
      .Field("modifiedAt", &key.ModifiedAt, kOmit)
      .Field("name", &key.Name, kOmit)
      .Field("description", &key.Description, kOmit)
      .Field("format", &key.Format, kOmit)
      .Field("boundTo", &key.BoundTo, kOmit)
      .Field("apiKey", &key.APIKey, kOmit)
      .Field("apiKeyId", &key.APIKeyId, kOmit)
      .Field("apiKeySecret", &key.APIKeySecret, kOmit);
}

void DescribeJson(toolkit::JsonFields& fields, ServiceID& id) {
  fields.Field("uuid", &id.UUID, kOmit)
      .Field("iam_id", &id.IAMID, kOmit)
      .Field("crn", &id.CRN, kOmit)
      .Field("version", &id.Version, kOmit)
      .Field("boundTo", &id.BoundTo, kOmit)
      .Field("name", &id.Name, kOmit)
      .Field("description", &id.Description, kOmit)
      .Field("createdAt", &id.CreatedAt, kOmit)
      .Field("modifiedAt", &id.ModifiedAt, kOmit);
}

void DescribeJson(toolkit::JsonFields& fields, PolicyRole& role) {
  fields.Field("id", &role.ID)
      .Field("displayName", &role.DisplayName)
      .Field("description", &role.Description);
}

void DescribeJson(toolkit::JsonFields& fields, Role& role) {
  fields.Field("crn", &role.CRN)
      .Field("displayName", &role.Name)
      .Field("description", &role.Description);
}

}  // namespace zt::models
