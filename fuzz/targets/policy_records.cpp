// Access policy replies of the identity service over any body: a policy or a listing that
// reads writes a text that reads back to the same records, and nothing read carries a
// version (that comes only from the reply's entity tag).
#include "fuzz_target.h"
#include "models/policy.h"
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

ZT_FUZZ_TARGET(policy_records) {
  CheckRoundTrip<models::Policy>(data);
  CheckRoundTrip<models::PoliciesQueryResult>(data);
  CheckRoundTrip<models::ServicePolicyQueryResult>(data);
  models::PoliciesQueryResult listed;
  if (toolkit::DecodeJson(data, &listed).has_value()) {
    for (const models::Policy& policy : listed.Policies) ZT_FUZZ_CHECK(policy.Version.empty());
  }
}
