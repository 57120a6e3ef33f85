// Cloud resource names from any text, as a name and as a JSON value: a name that parses
// prints to a text that parses to the same name; a CRN read from JSON writes and reads back
// unchanged, the unset one included.
#include <string>

#include "fuzz_target.h"
#include "sdk/crn/crn.h"
#include "toolkit/json_record.h"

namespace crn_target {

using namespace zt;

namespace {

struct Holder {
  sdk::crn::CRN Name;
};

void DescribeJson(toolkit::JsonFields& fields, Holder& holder) { fields.Field("crn", &holder.Name); }

}  // namespace

ZT_FUZZ_TARGET(crn) {
  auto crn = sdk::crn::Parse(data);
  if (crn && !data.empty()) {
    auto again = sdk::crn::Parse(crn->String());
    ZT_FUZZ_CHECK_MSG(again.has_value() && *again == *crn, crn->String());
  }

  Holder holder;
  if (!toolkit::DecodeJson(data, &holder)) return;
  auto text = toolkit::EncodeJson(holder);
  ZT_FUZZ_CHECK(text.has_value());
  Holder back;
  ZT_FUZZ_CHECK_MSG(toolkit::DecodeJson(*text, &back).has_value() && back.Name == holder.Name,
                    *text);
}

}  // namespace crn_target
