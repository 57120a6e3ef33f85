/*
 * Supplies the orderings for lists of certificates. Each constructor passes its vector and a
 * less-than lambda to SortOrder, and the lambda has LessBy compare one direct field. The absent
 * mode is kFirst for Id and kById for the other fields, whether those are text or numbers.
 */
#include "infra_plugin/utils/sslcertsort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

CertById::CertById(std::vector<Security_Certificate>& records)
    : SortOrder(records, [](const Security_Certificate& a, const Security_Certificate& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Security_Certificate& r) { return Field(r.Id); });
      }) {}

CertByCommonName::CertByCommonName(std::vector<Security_Certificate>& records)
    : SortOrder(records, [](const Security_Certificate& a, const Security_Certificate& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Security_Certificate& r) { return Field(r.CommonName); });
      }) {}

// ValidityDays is a number, so 90 comes before 365, where character order would put "365" first.
// It is a length in days, so this order says nothing about which certificate ends soonest.
CertByValidityDays::CertByValidityDays(std::vector<Security_Certificate>& records)
    : SortOrder(records, [](const Security_Certificate& a, const Security_Certificate& b) {
        return LessBy<Kind::kNumber, Absent::kById>(
            a, b, [](const Security_Certificate& r) { return Field(r.ValidityDays); });
      }) {}

CertByNotes::CertByNotes(std::vector<Security_Certificate>& records)
    : SortOrder(records, [](const Security_Certificate& a, const Security_Certificate& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Security_Certificate& r) { return Field(r.Notes); });
      }) {}

}  // namespace zt::infra_plugin::utils
