/*
 * Supplies the orderings for lists of storage volumes and their snapshots. A constructor hands its
 * vector to the SortOrder base together with a less-than lambda, and its own body stays empty. The
 * lambda calls LessBy with a key kind, a mode for absent keys and an extractor that maps one
 * record to its key. Volumes and snapshots are both Network_Storage records, so the two groups
 * differ just in the field they read. The lambdas capture nothing, so they hold no state between
 * comparisons.
 */
#include "infra_plugin/utils/blocksort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

// The extractor takes r by reference, so a key that refers into the record is still valid when
// LessBy reads it. A by-value r would be gone once the extractor returned.
VolumeById::VolumeById(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.Id); });
      }) {}

VolumeByUsername::VolumeByUsername(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.Username); });
      }) {}

// The name is not on the volume itself: the path goes through ServiceResource and its Datacenter
// to the Name of that Location. Each member pointer belongs to the type the previous one leads to,
// so the steps cannot be reordered.
VolumeByDatacenter::VolumeByDatacenter(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Follow(&r, &Network_Storage::ServiceResource, &Network_Service_Resource::Datacenter, &Location::Name); });
      }) {}

VolumeByStorageType::VolumeByStorageType(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        // The key is the KeyName of the linked type record. Volumes of one type have equal keys,
        // and no second key is given here to separate them.
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Follow(&r, &Network_Storage::StorageType, &Network_Storage_Type::KeyName); });
      }) {}

VolumeByCapacity::VolumeByCapacity(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.CapacityGb); });
      }) {}

VolumeByBytesUsed::VolumeByBytesUsed(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        // BytesUsed needs kNumberInText, where CapacityGb uses kNumber, because the count is held
        // as text. Plain character order would put "1000" ahead of "999".
        return LessBy<Kind::kNumberInText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.BytesUsed); });
      }) {}

VolumeByIPAddress::VolumeByIPAddress(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        // The address is handed over as one string, not as four numbers.
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.ServiceResourceBackendIpAddress); });
      }) {}

VolumeByLunId::VolumeByLunId(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        // LunId is also a number held in text: as characters "10" would precede "9", while as
        // numbers 9 precedes 10.
        return LessBy<Kind::kNumberInText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.LunId); });
      }) {}

VolumeByTxnCount::VolumeByTxnCount(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.ActiveTransactionCount); });
      }) {}

// The longest path in this group: billing item, order item, order, then the user record whose
// Username is the key. The volume holds no such name directly.
VolumeByCreatedBy::VolumeByCreatedBy(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Follow(&r, &Network_Storage::BillingItem, &Billing_Item::OrderItem, &Billing_Order_Item::Order, &Billing_Order::UserRecord, &User_Customer::Username); });
      }) {}

VolumeByMountAddr::VolumeByMountAddr(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.FileNetworkMountAddress); });
      }) {}

SnapshotsById::SnapshotsById(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.Id); });
      }) {}

// The snapshot's name is read from Username, the same field VolumeByUsername uses, so a change to
// how that field is filled affects both orders.
SnapshotsByName::SnapshotsByName(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.Username); });
      }) {}

SnapshotsByCreated::SnapshotsByCreated(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        // The creation timestamp is passed as kText, so it takes the same comparison kind as the
        // names, not kTime.
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.SnapshotCreationTimestamp); });
      }) {}

SnapshotsBySize::SnapshotsBySize(std::vector<Network_Storage>& records)
    : SortOrder(records, [](const Network_Storage& a, const Network_Storage& b) {
        // The size is text holding a byte count, so it takes the numeric-text kind for the same
        // reason as BytesUsed.
        return LessBy<Kind::kNumberInText, Absent::kFirst>(
            a, b, [](const Network_Storage& r) { return Field(r.SnapshotSizeBytes); });
      }) {}

}  // namespace zt::infra_plugin::utils
