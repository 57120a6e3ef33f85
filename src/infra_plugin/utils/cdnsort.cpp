/*
 * Supplies the orderings for lists of content delivery accounts. Each constructor forwards the
 * vector and a stateless less-than lambda to SortOrder, and the lambda gives LessBy the key kind
 * and the field to read. All the keys lie directly on the account record, so no links are
 * followed, and all use the kFirst mode for an absent key.
 */
#include "infra_plugin/utils/cdnsort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

AccountById::AccountById(std::vector<Network_ContentDelivery_Account>& records)
    : SortOrder(records, [](const Network_ContentDelivery_Account& a, const Network_ContentDelivery_Account& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_ContentDelivery_Account& r) { return Field(r.Id); });
      }) {}

AccountByName::AccountByName(std::vector<Network_ContentDelivery_Account>& records)
    : SortOrder(records, [](const Network_ContentDelivery_Account& a, const Network_ContentDelivery_Account& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_ContentDelivery_Account& r) { return Field(r.CdnAccountName); });
      }) {}

// The type shown to users of this order is the text in CdnSolutionName, so accounts are grouped by
// that wording and not by a numeric type code.
AccountByType::AccountByType(std::vector<Network_ContentDelivery_Account>& records)
    : SortOrder(records, [](const Network_ContentDelivery_Account& a, const Network_ContentDelivery_Account& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_ContentDelivery_Account& r) { return Field(r.CdnSolutionName); });
      }) {}

// CreateDate is passed as kTime, which sets it apart from the text keys above; the kind has to
// suit the type of the field the extractor returns.
AccountByCreated::AccountByCreated(std::vector<Network_ContentDelivery_Account>& records)
    : SortOrder(records, [](const Network_ContentDelivery_Account& a, const Network_ContentDelivery_Account& b) {
        return LessBy<Kind::kTime, Absent::kFirst>(
            a, b, [](const Network_ContentDelivery_Account& r) { return Field(r.CreateDate); });
      }) {}

}  // namespace zt::infra_plugin::utils
