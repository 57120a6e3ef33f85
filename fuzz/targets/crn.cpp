// Cloud resource names from any text, as a name and as a JSON value: a name that parses
// prints to a text that parses to the same name; a CRN read from JSON writes and reads back
// unchanged, the unset one included. A CRN kept as its text takes the same texts, fails with
// the same errors, gives the same fields and prints the same, from text and from JSON.
#include "sdk/crn/crn.h"

#include <string>

#include "fuzz_target.h"
#include "toolkit/json_record.h"

namespace crn_target {

using namespace zt;

namespace {

struct Holder {
  sdk::crn::CRN Name;
};

void DescribeJson(toolkit::JsonFields& fields, Holder& holder) {
  fields.Field("crn", &holder.Name);
}

struct LazyHolder {
  sdk::crn::LazyCRN Name;
};

void DescribeJson(toolkit::JsonFields& fields, LazyHolder& holder) {
  fields.Field("crn", &holder.Name);
}

bool SameFields(const sdk::crn::LazyCRN& lazy, const sdk::crn::CRN& crn) {
  return lazy.Scheme() == crn.Scheme && lazy.Version() == crn.Version &&
         lazy.CName() == crn.CName && lazy.CType() == crn.CType &&
         lazy.ServiceName() == crn.ServiceName && lazy.Region() == crn.Region &&
         lazy.ScopeType() == crn.ScopeType && lazy.Scope() == crn.Scope &&
         lazy.ServiceInstance() == crn.ServiceInstance && lazy.ResourceType() == crn.ResourceType &&
         lazy.Resource() == crn.Resource && lazy.String() == crn.String() &&
         lazy.ScopeSegment() == crn.ScopeSegment();
}

}  // namespace

ZT_FUZZ_TARGET(crn) {
  auto crn = sdk::crn::Parse(data);
  if (crn && !data.empty()) {
    auto again = sdk::crn::Parse(crn->String());
    ZT_FUZZ_CHECK_MSG(again.has_value() && *again == *crn, crn->String());
  }
  auto lazy = sdk::crn::LazyCRN::FromText(data);
  ZT_FUZZ_CHECK(lazy.has_value() == crn.has_value());
  if (crn) {
    ZT_FUZZ_CHECK_MSG(SameFields(*lazy, *crn) && *lazy == *crn, crn->String());
  } else {
    ZT_FUZZ_CHECK(lazy.error().message() == crn.error().message());
  }

  Holder holder;
  LazyHolder lazy_holder;
  auto read = toolkit::DecodeJson(data, &holder);
  auto lazy_read = toolkit::DecodeJson(data, &lazy_holder);
  ZT_FUZZ_CHECK(read.has_value() == lazy_read.has_value());
  if (!read) {
    ZT_FUZZ_CHECK(read.error().message() == lazy_read.error().message());
    return;
  }
  ZT_FUZZ_CHECK(SameFields(lazy_holder.Name, holder.Name));
  auto lazy_text = toolkit::EncodeJson(lazy_holder);
  ZT_FUZZ_CHECK(lazy_text.has_value() && *lazy_text == toolkit::EncodeJson(holder).value_or(""));
  auto text = toolkit::EncodeJson(holder);
  ZT_FUZZ_CHECK(text.has_value());
  Holder back;
  ZT_FUZZ_CHECK_MSG(toolkit::DecodeJson(*text, &back).has_value() && back.Name == holder.Name,
                    *text);
}

}  // namespace crn_target
