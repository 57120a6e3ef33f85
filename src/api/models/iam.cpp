/*
 * Pairs JSON keys with the two role records, which differ in one key: the role's CRN is "id" in a
 * policy, "crn" in the role list.
 */
#include "api/models/iam.h"

#include "toolkit/json_record.h"

namespace zt::api::models {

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

}  // namespace zt::api::models
