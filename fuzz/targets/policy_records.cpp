// Access policy replies of the identity service over any body: a policy or a listing that
// reads writes a text that reads back to the same records, and nothing read carries a
// version (that comes only from the reply's entity tag).
#include "api/models/policy.h"
#include "fuzz_target.h"
#include "record_round_trip.h"
#include "toolkit/json_record.h"

namespace policy_records_target {

using namespace zt;

ZT_FUZZ_TARGET(policy_records) {
  fuzz::CheckRecordRoundTrip<api::models::Policy>(data);
  fuzz::CheckRecordRoundTrip<api::models::PoliciesQueryResult>(data);
  fuzz::CheckRecordRoundTrip<api::models::ServicePolicyQueryResult>(data);
  api::models::PoliciesQueryResult listed;
  if (toolkit::DecodeJson(data, &listed).has_value()) {
    for (const api::models::Policy& policy : listed.Policies) ZT_FUZZ_CHECK(policy.Version.empty());
  }
}

}  // namespace policy_records_target
