// The identity service's key, service ID and role records over any body: a record that
// reads writes a text that reads back to the same record, and a role's CRN survives the
// round trip (a malformed one fails the read instead).
#include "fuzz_target.h"
#include "models/iam.h"
#include "toolkit/json_record.h"

using namespace zt;

namespace {

template <class T>
void CheckRoundTrip(std::string_view data) {
  T record;
  if (!toolkit::DecodeJson(data, &record).has_value()) return;
  auto text = toolkit::EncodeJson(record);
  ZT_FUZZ_CHECK(text.has_value());
  T back;
  ZT_FUZZ_CHECK_MSG(toolkit::DecodeJson(*text, &back).has_value(), *text);
  auto again = toolkit::EncodeJson(back);
  ZT_FUZZ_CHECK_MSG(again.has_value() && *again == *text, *text);
}

}  // namespace

ZT_FUZZ_TARGET(identity_records) {
  CheckRoundTrip<models::APIKey>(data);
  CheckRoundTrip<models::ServiceID>(data);
  CheckRoundTrip<models::PolicyRole>(data);
  CheckRoundTrip<models::Role>(data);
  CheckRoundTrip<std::vector<models::Role>>(data);
}
