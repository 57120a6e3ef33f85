/*
 * Supplies the orderings for lists of SSH keys. Each constructor passes its vector and a less-than
 * lambda to SortOrder, and the lambda has LessBy compare one direct field of the two records. Id
 * is numeric and uses the kFirst mode for an absent key, while the text fields use kById.
 */
#include "infra_plugin/utils/sshkeysort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

KeyById::KeyById(std::vector<Security_Ssh_Key>& records)
    : SortOrder(records, [](const Security_Ssh_Key& a, const Security_Ssh_Key& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Security_Ssh_Key& r) { return Field(r.Id); });
      }) {}

KeyByLabel::KeyByLabel(std::vector<Security_Ssh_Key>& records)
    : SortOrder(records, [](const Security_Ssh_Key& a, const Security_Ssh_Key& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Security_Ssh_Key& r) { return Field(r.Label); });
      }) {}

// The fingerprint is compared as written, as text; its digits are not turned into a number.
KeyByFingerprint::KeyByFingerprint(std::vector<Security_Ssh_Key>& records)
    : SortOrder(records, [](const Security_Ssh_Key& a, const Security_Ssh_Key& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Security_Ssh_Key& r) { return Field(r.Fingerprint); });
      }) {}

// Reads the free-form Notes field. Keys with identical notes compare on equal values, and no
// second field is named here to separate them.
KeyByNotes::KeyByNotes(std::vector<Security_Ssh_Key>& records)
    : SortOrder(records, [](const Security_Ssh_Key& a, const Security_Ssh_Key& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Security_Ssh_Key& r) { return Field(r.Notes); });
      }) {}

}  // namespace zt::infra_plugin::utils
