// The identity service's key, service ID and role records over any body: a record that
// reads writes a text that reads back to the same record, and a role's CRN survives the
// round trip (a malformed one fails the read instead).
#include "api/models/iam.h"
#include "fuzz_target.h"
#include "record_round_trip.h"
#include "toolkit/json_record.h"

namespace identity_records_target {

using namespace zt;

ZT_FUZZ_TARGET(identity_records) {
  fuzz::CheckRecordRoundTrip<api::models::APIKey>(data);
  fuzz::CheckRecordRoundTrip<api::models::ServiceID>(data);
  fuzz::CheckRecordRoundTrip<api::models::PolicyRole>(data);
  fuzz::CheckRecordRoundTrip<api::models::Role>(data);
  fuzz::CheckRecordRoundTrip<std::vector<api::models::Role>>(data);
}

}  // namespace identity_records_target
