/*
 * Ties a resource key and the two creation bodies to their JSON keys, one field list per type.
 */
#include "api/models/resource/service_key.h"

#include "toolkit/json_record.h"
#include "toolkit/json_time.h"

namespace zt::api::models::resource {

using toolkit::JsonEmpty;

void DescribeJson(toolkit::JsonFields& fields, ServiceKey& record) {
  // The head goes into the same fields object, so its keys stand beside "name" and not under a key
  // of their own.
  DescribeMetadataHead(fields, record.Metadata);
  fields.Field("name", &record.Name)
      .Field("source_crn", &record.SourceCrn)
      .Field("parameters", &record.Parameters)
      .Field("crn", &record.Crn)
      .Field("state", &record.State)
      .Field("account_id", &record.AccountId)
      .Field("credentials", &record.Credentials);
}

void DescribeJson(toolkit::JsonFields& fields, CreateServiceKeyRequest& record) {
  // Only "parameters" carries kOmit; the name and source CRN are described without it.
  fields.Field("name", &record.Name)
      .Field("source_crn", &record.SourceCRN)
      .Field("parameters", &record.Parameters, JsonEmpty::kOmit);
}

void DescribeJson(toolkit::JsonFields& fields, CreateServiceBindingRequest& record) {
  fields.Field("source_crn", &record.SourceCRN)
      .Field("target_crn", &record.TargetCRN)
      .Field("parameters", &record.Parameters, JsonEmpty::kOmit);
}

}  // namespace zt::api::models::resource
